#ifndef ZELVANEMAPSVIEW_ADDRESSSELECTIONDIALOG_H
#define ZELVANEMAPSVIEW_ADDRESSSELECTIONDIALOG_H

#include <QDialog>

#include "ui_AddressSelectionDialog.h"

// Lets the user pick one of several matches the map service found for one address, and say
// whether the pick is to be reused for the same address. Ok accepts the pick; closing the dialog
// declines to pick (the first match is taken); Cancel ends the whole geocoding run.
class AddressSelectionDialog : public QDialog, public Ui::AddressSelectionDialogData {
  Q_OBJECT
public:
  // What exec() returns after Cancel.
  static constexpr int Cancelled = QDialog::Accepted + 1;

  explicit AddressSelectionDialog(QWidget *parent = nullptr);

  void setBaseAddress(const QString &address);
  void addResultToList(const QString &result);
  // Also unchecks "Remember my choice", so that every new question starts unremembered.
  void clearList();
  // The current row of the list, -1 when there is none.
  int getPickedResultIdx() const;
  bool rememberAddressChoice() const;
};

#endif

#ifndef ZELVANEMAPSVIEW_ADDRESSSELECTIONDIALOG_H
#define ZELVANEMAPSVIEW_ADDRESSSELECTIONDIALOG_H

#include <QDialog>

#include "ui_AddressSelectionDialog.h"

// Lets the user pick one of several matches the map service found for one address, and say
// whether the pick is to be reused for the same address.
class AddressSelectionDialog : public QDialog, public Ui::AddressSelectionDialogData {
  Q_OBJECT
public:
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

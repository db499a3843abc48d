/*
 * Runs one question about an address: the caller refills the label and list beforehand, and
 * afterwards reads the picked row and the checkbox.
 */
#include "views/ZelvaneMapsView/panels/AddressSelectionDialog.h"

AddressSelectionDialog::AddressSelectionDialog(QWidget *parent) : QDialog(parent) {
  setupUi(this);
  addressLabel->setTextFormat(Qt::PlainText);
  connect(okButton, SIGNAL(clicked()), this, SLOT(accept()));
  // Accepted is 1, so this returns 2 and stays distinct from the 0 that closing the dialog gives.
  connect(cancelButton, &QPushButton::clicked, this, [this] { done(Cancelled); });
}

void AddressSelectionDialog::setBaseAddress(const QString &address) {
  addressLabel->setText(address);
}

void AddressSelectionDialog::addResultToList(const QString &result) {
  resultsList->addItem(result);
}

void AddressSelectionDialog::clearList() {
  resultsList->clear();
  rememberChoiceCB->setChecked(false);
}

int AddressSelectionDialog::getPickedResultIdx() const { return resultsList->currentRow(); }

bool AddressSelectionDialog::rememberAddressChoice() const { return rememberChoiceCB->isChecked(); }

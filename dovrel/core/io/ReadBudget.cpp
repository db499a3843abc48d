#include "dovrel/core/io/ReadBudget.h"

namespace dov {

ReadBudget::ReadBudget(QIODevice &source, qint64 bytesPerRenewal)
    : source(source), bytesPerRenewal(bytesPerRenewal), left(bytesPerRenewal) {
  // Unbuffered, so that no read-ahead of its own counts against the budget.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 ReadBudget::readData(char *data, qint64 maxSize) {
  if (left <= 0) {
    cut = true;
    return 0;
  }
  const qint64 got = source.read(data, qMin(maxSize, left));
  if (got < 0)
    setErrorString(source.errorString());
  else
    left -= got;
  return got;
}

qint64 ReadBudget::writeData(const char *, qint64) { return -1; }

} // namespace dov

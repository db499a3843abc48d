#ifndef DOVREL_CORE_IO_READBUDGET_H
#define DOVREL_CORE_IO_READBUDGET_H

#include <QIODevice>

namespace dov {

// Passes on what another device gives, but no more than a budget of bytes between two renewals:
// past it, reads give nothing, as at the end of the data. A stream reader renewed after every
// token thus holds at most about the budget for one token, however large the input.
class ReadBudget : public QIODevice {
public:
  ReadBudget(QIODevice &source, qint64 bytesPerRenewal);

  void renew() { left = bytesPerRenewal; }
  // Whether a read was cut short because the budget ran out.
  bool spent() const { return cut; }
  qint64 budget() const { return bytesPerRenewal; }

  bool isSequential() const override { return true; }

protected:
  qint64 readData(char *data, qint64 maxSize) override;
  qint64 writeData(const char *data, qint64 size) override;

private:
  QIODevice &source;
  qint64 bytesPerRenewal;
  qint64 left;
  bool cut = false;
};

} // namespace dov

#endif

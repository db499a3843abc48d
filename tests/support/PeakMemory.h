#ifndef TESTS_SUPPORT_PEAKMEMORY_H
#define TESTS_SUPPORT_PEAKMEMORY_H

#include <QFile>
#include <QtGlobal>

// How far the resident memory of this process rose above what it was when this object was made,
// at its peak. Made, it resets the kernel's record of the peak where the kernel allows that, so an
// earlier peak of the same process does not hide a later one.
class PeakMemory {
public:
  PeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
      clearRefs.write("5");
    start = statusBytes("VmRSS:");
  }

  qint64 growthBytes() const { return statusBytes("VmHWM:") - start; }

private:
  // A line of /proc/self/status such as "VmHWM:   12345 kB", in bytes.
  static qint64 statusBytes(const QByteArray &field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
      return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
      if (line.startsWith(field))
        return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
  }

  qint64 start = 0;
};

#endif

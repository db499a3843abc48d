#ifndef DOVREL_CORE_IO_ATOMICFILE_H
#define DOVREL_CORE_IO_ATOMICFILE_H

#include <QByteArray>
#include <QString>

namespace dov {

// Replaces the file at `path` by `bytes` so that the file holds either its old content or all of
// the new one, never a part: the bytes go to a temporary file beside it, are synced to the disk and
// only then take the file's place. False when any step fails, with the old file untouched and
// `errorText` (when given) set to the cause the system named, such as "No space left on device".
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *errorText);

} // namespace dov

#endif

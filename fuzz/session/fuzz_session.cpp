// Any session file either fails with a message or reads into a session whose views all have a
// name and whose current view is one of them; saving that session and reading it back gives the
// same graph, views, states and current view.

#include "dovrel/app/Session.h"
#include "fuzz/support/ScratchFolder.h"

#include <QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void checkRead(const Session &session, const QString &error) {
  if (!error.isEmpty())
    std::abort();
  const int count = static_cast<int>(session.views.size());
  if (session.currentView < -1 || session.currentView >= count)
    std::abort();
  for (const Session::OpenView &view : session.views)
    if (view.name.isEmpty())
      std::abort();
}

// Through the record and its text, as a save and a later load would carry it.
void checkRoundTrip(const Session &session, const QString &file) {
  dov::DataSet record;
  if (!dov::DataSet::fromString(session.toRecord(file).toString(), record))
    std::abort();
  Session again;
  QString error;
  QStringList problems;
  if (!Session::fromRecord(record, file, again, &error, &problems) || !problems.isEmpty())
    std::abort();
  if (QFileInfo(again.graphFile).absoluteFilePath() !=
          QFileInfo(session.graphFile).absoluteFilePath() ||
      again.currentView != session.currentView || again.views.size() != session.views.size())
    std::abort();
  for (std::size_t i = 0; i < session.views.size(); ++i)
    // Compared as text: a NaN in a state is unequal to itself.
    if (again.views[i].name != session.views[i].name ||
        again.views[i].state.toString() != session.views[i].state.toString())
      std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  static const ScratchFolder folder;
  const QString file = folder.write(
      QStringLiteral("fuzzed.session"),
      QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<int>(size)));
  Session session;
  QString error;
  QStringList problems;
  if (!Session::load(file, session, &error, &problems)) {
    if (error.isEmpty())
      std::abort();
    return 0;
  }
  checkRead(session, error);
  checkRoundTrip(session, file);
  return 0;
}

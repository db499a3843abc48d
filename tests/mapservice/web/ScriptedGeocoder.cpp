/*
 * Picks the answer when the request arrives and emits it later, so scripting the address anew in
 * between does not change a pending reply.
 */
#include "ScriptedGeocoder.h"

#include <QTimer>

void ScriptedGeocoder::geocode(int requestId, const QString &address) {
  received.append(address);
  const Answer answer = m_answers.value(address);
  QTimer::singleShot(0, this,
                     [this, requestId, answer] { emit answered(requestId, answer.status, answer.matches); });
}

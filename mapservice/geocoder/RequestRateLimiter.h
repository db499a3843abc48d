#ifndef MAPSERVICE_REQUESTRATELIMITER_H
#define MAPSERVICE_REQUESTRATELIMITER_H

#include <QElapsedTimer>

#include <deque>

namespace mapservice {

// Admits at most a number of requests within any window of time (a sliding window, as online
// services count). Refused requests are not counted, so a client that backs off is served again
// once the window has passed its last admitted requests.
class RequestRateLimiter {
public:
  // maximumRequests <= 0 admits everything.
  RequestRateLimiter(int maximumRequests, int windowMs);

  bool admit();

  int maximumRequests() const { return m_maximumRequests; }
  int windowMs() const { return m_windowMs; }

private:
  int m_maximumRequests;
  int m_windowMs;
  QElapsedTimer m_clock;
  std::deque<qint64> m_admitted; // clock readings in ms, oldest first
};

} // namespace mapservice

#endif

/*
 * Keeps the clock readings of admitted requests in a queue, from which each limited call first
 * drops those that have left the window.
 */
#include "mapservice/geocoder/RequestRateLimiter.h"

namespace mapservice {

RequestRateLimiter::RequestRateLimiter(int maximumRequests, int windowMs)
    : m_maximumRequests(maximumRequests), m_windowMs(windowMs) {
  m_clock.start();
}

bool RequestRateLimiter::admit() {
  if (m_maximumRequests <= 0)
    return true;
  const qint64 now = m_clock.elapsed();
  // With 2 requests per 1000 ms admitted at 0 and 400, a call at 900 is refused and one at 1000 is
  // served.
  while (!m_admitted.empty() && now - m_admitted.front() >= m_windowMs)
    m_admitted.pop_front();
  if (static_cast<int>(m_admitted.size()) >= m_maximumRequests)
    return false;
  m_admitted.push_back(now);
  return true;
}

} // namespace mapservice

/*
 * Delivers change events to registered observers, at once or, during a hold, through one queue
 * shared by the whole process. sendEvent picks the path, and the outermost unholdObservers hands
 * out what was queued per observer. Observer and observable each record the other, so whichever
 * dies first can take itself out of the survivor's records. Nothing locks this shared state, so
 * callers must keep to one thread.
 */
#include "dovrel/core/Observable.h"

#include <algorithm>
#include <unordered_map>

namespace dov {

namespace {

// Beyond this many pending events for one observer, value changes are summarised per sender so
// that a batch over millions of elements stays small.
constexpr std::size_t kMaxPendingEvents = 65536;

// Events waiting for one observer. A sender listed in `summarised` gets no further value events
// queued here.
struct PendingBatch {
  Observer *observer;
  std::vector<Event> events;
  std::unordered_set<Observable *> summarised;
};

// `index` gives an observer's position in `batches`, which keeps the order in which observers got
// their first event. `alive` holds observers that were registered at some time and have not been
// destroyed.
struct HoldState {
  int depth = 0;
  std::vector<PendingBatch> batches;
  std::unordered_map<Observer *, std::size_t> index;
  std::unordered_set<Observer *> alive;
};

HoldState &holdState() {
  static HoldState state;
  return state;
}

bool isValueEvent(Event::Type type) {
  return type == Event::Type::NodeValue || type == Event::Type::EdgeValue ||
         type == Event::Type::AllNodeValue || type == Event::Type::AllEdgeValue ||
         type == Event::Type::ManyValues;
}

void summarise(PendingBatch &batch) {
  std::vector<Event> kept;
  for (const Event &event : batch.events) {
    if (!isValueEvent(event.type)) {
      kept.push_back(event);
    } else if (batch.summarised.insert(event.sender).second) {
      Event many;
      many.sender = event.sender;
      many.type = Event::Type::ManyValues;
      kept.push_back(many);
    }
  }
  batch.events.swap(kept);
}

void queueEvent(Observer *observer, const Event &event) {
  HoldState &state = holdState();
  auto found = state.index.find(observer);
  if (found == state.index.end()) {
    found = state.index.emplace(observer, state.batches.size()).first;
    state.batches.push_back({observer, {}, {}});
  }
  PendingBatch &batch = state.batches[found->second];
  // Structural events of a summarised sender still go through, as they cannot be folded into a
  // value summary.
  if (isValueEvent(event.type) && batch.summarised.count(event.sender))
    return;
  batch.events.push_back(event);
  if (batch.events.size() > kMaxPendingEvents)
    summarise(batch);
}

// Queued events hold a raw sender pointer, so they must go before the sender does. Its summarised
// mark goes too, or a new object at the same address would have its value events dropped.
void forgetSender(Observable *sender) {
  for (PendingBatch &batch : holdState().batches) {
    auto &events = batch.events;
    events.erase(std::remove_if(events.begin(), events.end(),
                                [sender](const Event &e) { return e.sender == sender; }),
                 events.end());
    batch.summarised.erase(sender);
  }
}

} // namespace

Observer::~Observer() {
  for (Observable *observable : observed) {
    auto &list = observable->observers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  HoldState &state = holdState();
  state.alive.erase(this);
  auto found = state.index.find(this);
  // The batch is emptied but stays in place, because `index` refers to the other batches by
  // position.
  if (found != state.index.end())
    state.batches[found->second].events.clear();
}

// Deleted is sent directly even during a hold, since it cannot wait beyond the object's life. The
// derived parts are already destroyed here, so observers may use the sender only as an identity.
Observable::~Observable() {
  Event deleted;
  deleted.sender = this;
  deleted.type = Event::Type::Deleted;
  forgetSender(this);
  const std::vector<Observer *> current = observers;
  for (Observer *observer : current) {
    observer->observed.erase(this);
    observer->treatEvents({deleted});
  }
}

void Observable::addObserver(Observer *observer) {
  if (std::find(observers.begin(), observers.end(), observer) != observers.end())
    return;
  observers.push_back(observer);
  observer->observed.insert(this);
  holdState().alive.insert(observer);
}

// `alive` is left as it is, because the observer still exists; events already queued for it are
// still delivered.
void Observable::removeObserver(Observer *observer) {
  observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
  observer->observed.erase(this);
}

void Observable::holdObservers() { ++holdState().depth; }

void Observable::unholdObservers() {
  HoldState &state = holdState();
  // A call without a hold does nothing. With two nested holds, the first release goes from 2 to 1
  // and returns, and the second reaches 0 and delivers.
  if (state.depth == 0 || --state.depth > 0)
    return;
  // The queue is detached first, so that a reaction which starts a new hold fills fresh batches
  // instead of the ones being walked.
  std::vector<PendingBatch> batches;
  batches.swap(state.batches);
  state.index.clear();
  for (PendingBatch &batch : batches) {
    // An observer may have been destroyed by an earlier observer's reaction.
    if (!batch.events.empty() && state.alive.count(batch.observer))
      batch.observer->treatEvents(batch.events);
  }
}

bool Observable::observersHeld() { return holdState().depth > 0; }

void Observable::sendEvent(const Event &event) {
  if (observers.empty())
    return;
  if (observersHeld()) {
    for (Observer *observer : observers)
      queueEvent(observer, event);
    return;
  }
  // Reactions may add or remove observers, so the loop walks a copy and skips those that have left
  // the list meanwhile.
  const std::vector<Observer *> current = observers;
  for (Observer *observer : current)
    if (std::find(observers.begin(), observers.end(), observer) != observers.end())
      observer->treatEvents({event});
}

void Observable::sendEvent(Event::Type type, unsigned id, const std::string &name) {
  if (observers.empty())
    return;
  Event event;
  event.sender = this;
  event.type = type;
  event.id = id;
  event.name = name;
  sendEvent(event);
}

} // namespace dov

#ifndef DOVREL_CORE_OBSERVABLE_H
#define DOVREL_CORE_OBSERVABLE_H

#include <string>
#include <unordered_set>
#include <vector>

namespace dov {

class Observable;

// One change of an observable. Value changes name the element id; structural graph changes name
// the element or the property.
struct Event {
  enum class Type {
    AddNode, DelNode, AddEdge, DelEdge, AddProperty, DelProperty,
    NodeValue, EdgeValue, AllNodeValue, AllEdgeValue,
    ManyValues, // stands for more value changes of the sender than were worth listing one by one
    Deleted     // the sender is being destroyed; always delivered at once
  };

  Observable *sender = nullptr;
  Type type = Type::ManyValues;
  unsigned id = 0;
  std::string name;
};

class Observer {
public:
  Observer() = default;
  Observer(const Observer &) = delete;
  Observer &operator=(const Observer &) = delete;
  virtual ~Observer();

  // Receives the events of one notification: a single event, or the batch collected while the
  // observers were held, in the order they happened.
  virtual void treatEvents(const std::vector<Event> &events) = 0;

private:
  friend class Observable;
  std::unordered_set<Observable *> observed;
};

// Something that notifies observers of its changes. While `holdObservers()` is in effect
// (calls nest), notifications are collected and delivered as one batch per observer by the
// outermost `unholdObservers()`.
class Observable {
public:
  Observable() = default;
  Observable(const Observable &) = delete;
  Observable &operator=(const Observable &) = delete;
  virtual ~Observable();

  void addObserver(Observer *observer);
  void removeObserver(Observer *observer);
  bool hasObservers() const { return !observers.empty(); }
  std::size_t countObservers() const { return observers.size(); }

  static void holdObservers();
  static void unholdObservers();
  static bool observersHeld();

protected:
  void sendEvent(const Event &event);
  void sendEvent(Event::Type type, unsigned id = 0, const std::string &name = std::string());

private:
  friend class Observer;
  std::vector<Observer *> observers;
};

} // namespace dov

#endif

/*
 * Keeps a view's graph, interactors and redraw triggers, and turns change notifications into
 * delayed draws. Setters store the new value before calling the subclass hook, so the hook sees
 * the updated state. Events from observed objects arrive in treatEvents, which drops deleted
 * senders and calls scheduleDraw for other changes.
 */
#include "dovrel/gui/View.h"

#include "dovrel/core/Graph.h"
#include "dovrel/gui/Interactor.h"

#include <QTimer>

#include <algorithm>

namespace dov {

View::View() = default;

View::~View() { clearRedrawTriggers(); }

void View::setGraph(Graph *graph) {
  currentGraph = graph;
  emit graphSet(graph);
  graphChanged(graph);
}

void View::setInteractors(const QList<Interactor *> &interactors) {
  offered = interactors;
  interactorsInstalled(interactors);
}

// A null interactor just removes the current one. The new one is not installed here: that is left
// to currentInteractorChanged.
void View::setCurrentInteractor(Interactor *interactor) {
  if (current)
    current->uninstall();
  current = interactor;
  currentInteractorChanged(interactor);
}

void View::clearRedrawTriggers() {
  for (Observable *trigger : triggers)
    trigger->removeObserver(this);
  triggers.clear();
}

void View::addRedrawTrigger(Observable *trigger) {
  // Skipping duplicates keeps one observer registration per entry, matching the single removal in
  // clearRedrawTriggers.
  if (!trigger || std::find(triggers.begin(), triggers.end(), trigger) != triggers.end())
    return;
  triggers.push_back(trigger);
  trigger->addObserver(this);
}

void View::treatEvents(const std::vector<Event> &events) {
  bool redraw = false;
  for (const Event &event : events) {
    if (event.type == Event::Type::Deleted) {
      // The sender is going away, so it is forgotten here; otherwise clearRedrawTriggers would
      // later call into a dead object.
      triggers.erase(std::remove(triggers.begin(), triggers.end(), event.sender), triggers.end());
      if (event.sender == static_cast<Observable *>(currentGraph)) {
        Graph *gone = currentGraph;
        // Cleared before the hook, so graph() is already null inside graphDeleted.
        currentGraph = nullptr;
        graphDeleted(gone);
      }
      continue;
    }
    redraw = true;
    treatEvent(event);
  }
  // A batch holding only deletions asks for no draw.
  if (redraw)
    scheduleDraw();
}

void View::scheduleDraw() {
  // Many notifications in a row give one draw, once control is back in the event loop.
  if (drawScheduled)
    return;
  drawScheduled = true;
  QTimer::singleShot(0, this, [this] {
    // Reset before drawing, so a change made during draw can schedule another one.
    drawScheduled = false;
    draw(nullptr);
    emit drawNeeded();
  });
}

} // namespace dov

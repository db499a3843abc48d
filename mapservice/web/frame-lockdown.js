// Runs in every frame of a map page whenever its window object is made, before any script of the
// frame, and takes away what the page's settings leave open: the constructors that open sockets of
// the engine's own, past the page's network access manager (a worker carries its own WebSocket),
// and the database, which writes files even with offline storage off. Non-configurable, so that
// nothing in the frame can put anything back under these names.
(function (frameWindow) {
  ['WebSocket', 'Worker', 'SharedWorker', 'openDatabase'].forEach(function (name) {
    Object.defineProperty(frameWindow, name,
                          { value: undefined, writable: false, enumerable: false, configurable: false });
  });
})(this);

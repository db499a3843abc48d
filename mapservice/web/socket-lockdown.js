// Runs in every frame of a map page whenever its window object is made, before any script of the
// frame: takes away the engine's constructors that open sockets of their own, past the page's
// network access manager. A worker carries its own WebSocket. Non-configurable, so that nothing in
// the frame can put anything back under these names.
(function (frameWindow) {
  ['WebSocket', 'Worker', 'SharedWorker'].forEach(function (name) {
    Object.defineProperty(frameWindow, name,
                          { value: undefined, writable: false, enumerable: false, configurable: false });
  });
})(this);

// A stand-in for the map service's script API that records every call the page makes into
// `fakeLog` and answers from the scripted values in `fake`. Tests read both through the frame.
var fakeLog = [];

// Scripted replies; makeFake() gives the defaults, so a test can start afresh.
function makeFake() {
  return {
    zoom: 5,
    worldWidth: 8192,
    southWest: [40, -5],
    northEast: [50, 10],
    // Container pixels: x = originX + lng * scale, y = originY - lat * scale.
    originX: 256,
    originY: 256,
    scale: 2,
    geocodeResults: [],
    geocodeStatus: "OK",
    // When false, answers wait in `pendingAnswers` until `answer(i)` sends them.
    answerAtOnce: true,
    pendingAnswers: [],
    addresses: [],
    answer: function(i) {
      var pending = this.pendingAnswers[i];
      pending.callback(pending.results, pending.status);
    }
  };
}

var fake = makeFake();

function record(name, args) {
  var texts = [];
  for (var i = 0; i < args.length; ++i) {
    texts.push(String(args[i]));
  }
  fakeLog.push(name + "(" + texts.join(", ") + ")");
}

var zelvane = { maps: {} };

zelvane.maps.LatLng = function(lat, lng) {
  this.latitude = lat;
  this.longitude = lng;
};
zelvane.maps.LatLng.prototype.lat = function() { return this.latitude; };
zelvane.maps.LatLng.prototype.lng = function() { return this.longitude; };
zelvane.maps.LatLng.prototype.toString = function() {
  return "(" + this.latitude + ", " + this.longitude + ")";
};

zelvane.maps.Point = function(x, y) {
  this.x = x;
  this.y = y;
};
zelvane.maps.Point.prototype.toString = function() { return "(" + this.x + ", " + this.y + ")"; };

zelvane.maps.LatLngBounds = function() {
  record("LatLngBounds", arguments);
  this.points = [];
};
zelvane.maps.LatLngBounds.prototype.extend = function(latLng) {
  record("LatLngBounds.extend", arguments);
  this.points.push(latLng);
};
zelvane.maps.LatLngBounds.prototype.getCenter = function() {
  if (this.points.length === 0) {
    return new zelvane.maps.LatLng(0, 0);
  }
  var lat = 0, lng = 0;
  for (var i = 0; i < this.points.length; ++i) {
    lat += this.points[i].lat();
    lng += this.points[i].lng();
  }
  return new zelvane.maps.LatLng(lat / this.points.length, lng / this.points.length);
};
zelvane.maps.LatLngBounds.prototype.toString = function() {
  return "[" + this.points.join(" ") + "]";
};

zelvane.maps.MapTypeId = { ROADMAP: "roadmap", SATELLITE: "satellite", HYBRID: "hybrid",
                           TERRAIN: "terrain" };
zelvane.maps.MapTypeControlStyle = { DROPDOWN_MENU: "dropdown" };

zelvane.maps.Map = function(element, options) {
  record("Map", [element.id, "zoom " + options.zoom, "center " + options.center,
                 "mapTypeControl " + options.mapTypeControl,
                 "style " + options.mapTypeControlOptions.style,
                 "disableDefaultUI " + options.disableDefaultUI,
                 "mapTypeId " + options.mapTypeId]);
  this.center = options.center;
};
zelvane.maps.Map.prototype.setCenter = function(latLng) {
  record("Map.setCenter", arguments);
  this.center = latLng;
};
zelvane.maps.Map.prototype.getCenter = function() { return this.center; };
zelvane.maps.Map.prototype.fitBounds = function(bounds) { record("Map.fitBounds", arguments); };
zelvane.maps.Map.prototype.setMapTypeId = function(id) { record("Map.setMapTypeId", arguments); };
zelvane.maps.Map.prototype.getZoom = function() {
  record("Map.getZoom", arguments);
  return fake.zoom;
};
zelvane.maps.Map.prototype.setZoom = function(level) {
  record("Map.setZoom", arguments);
  fake.zoom = level;
};
zelvane.maps.Map.prototype.panBy = function(dx, dy) { record("Map.panBy", arguments); };
zelvane.maps.Map.prototype.getBounds = function() {
  return {
    getSouthWest: function() { return new zelvane.maps.LatLng(fake.southWest[0], fake.southWest[1]); },
    getNorthEast: function() { return new zelvane.maps.LatLng(fake.northEast[0], fake.northEast[1]); }
  };
};

var fakeProjection = {
  fromLatLngToContainerPixel: function(latLng) {
    record("Projection.fromLatLngToContainerPixel", arguments);
    return new zelvane.maps.Point(fake.originX + latLng.lng() * fake.scale,
                                  fake.originY - latLng.lat() * fake.scale);
  },
  fromContainerPixelToLatLng: function(point) {
    record("Projection.fromContainerPixelToLatLng", arguments);
    return new zelvane.maps.LatLng((fake.originY - point.y) / fake.scale,
                                   (point.x - fake.originX) / fake.scale);
  },
  getWorldWidth: function() { return fake.worldWidth; }
};

zelvane.maps.OverlayView = function() {};
zelvane.maps.OverlayView.prototype.setMap = function(map) {
  record("OverlayView.setMap", [map === window.map ? "the map" : "another map"]);
  this.boundMap = map;
};
zelvane.maps.OverlayView.prototype.getProjection = function() { return fakeProjection; };

zelvane.maps.GeocoderStatus = { OK: "OK", UNKNOWN_ERROR: "UNKNOWN_ERROR",
                                OVER_QUERY_LIMIT: "OVER_QUERY_LIMIT",
                                REQUEST_DENIED: "REQUEST_DENIED",
                                INVALID_REQUEST: "INVALID_REQUEST", ZERO_RESULTS: "ZERO_RESULTS",
                                ERROR: "ERROR" };

zelvane.maps.Geocoder = function() { record("Geocoder", arguments); };
zelvane.maps.Geocoder.prototype.geocode = function(request, callback) {
  var keys = [];
  for (var key in request) {
    keys.push(key);
  }
  record("Geocoder.geocode", [keys.join(" ")]);
  fake.addresses.push(request.address);
  var results = [];
  for (var i = 0; i < fake.geocodeResults.length; ++i) {
    var result = fake.geocodeResults[i];
    results.push({ formatted_address: result[0],
                   geometry: { location: new zelvane.maps.LatLng(result[1], result[2]) } });
  }
  var status = fake.geocodeStatus;
  fake.pendingAnswers.push({ callback: callback, results: results, status: status });
  if (fake.answerAtOnce) {
    // Later, as a real service answers.
    setTimeout(function() { callback(results, status); }, 0);
  }
};

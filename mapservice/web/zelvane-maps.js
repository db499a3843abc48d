// The zelvane.maps API on Leaflet, as the embedded map page uses it.
//
// The service serves this file after Leaflet, inside a function that provides `serviceConfig`:
//   css            Leaflet's style sheet, image addresses made absolute
//   tileUrl        tile address template with {style}, {z}, {x} and {y}
//   attribution    plain text shown in the map's corner
//   bridgeName     name of the window object that forwards geocoding requests to the service
//
// Every method that changes state returns undefined, never `this`: the widget evaluates statements
// such as "map.setCenter(...)" and a map object as completion value costs a slow conversion.
// Map state changes are synchronous (no zoom, fade or pan animation), so a query right after a
// change sees the new state.
'use strict';

const TILE_SIZE = 256;
const MIN_ZOOM = 0;
const MAX_ZOOM = 20;
// Longitudes of centres kept as given: the world and one more turn on either side.
const LONGITUDE_REACH = 540;

function injectStyleSheet(css) {
  const style = document.createElement('style');
  style.type = 'text/css';
  style.textContent = css;
  (document.head || document.documentElement).appendChild(style);
}

function escapeHtml(text) {
  const holder = document.createElement('div');
  holder.textContent = text;
  return holder.innerHTML;
}

// Latitude and longitude are kept as given: no clamping, no wrapping, so that longitudes beyond
// 180 degrees still project to the east of the antimeridian.
class LatLng {
  constructor(lat, lng) {
    this._lat = Number(lat);
    this._lng = Number(lng);
  }

  lat() {
    return this._lat;
  }

  lng() {
    return this._lng;
  }

  toString() {
    return '(' + this._lat + ', ' + this._lng + ')';
  }
}

class Point {
  constructor(x, y) {
    this.x = Number(x);
    this.y = Number(y);
  }

  toString() {
    return '(' + this.x + ', ' + this.y + ')';
  }
}

// Bounds in plain degrees; an empty box has no corners and no centre (null).
class LatLngBounds {
  constructor(sw, ne) {
    this._south = Infinity;
    this._west = Infinity;
    this._north = -Infinity;
    this._east = -Infinity;
    if (sw) {
      this.extend(sw);
    }
    if (ne) {
      this.extend(ne);
    }
  }

  extend(latLng) {
    const point = toLatLng(latLng);
    if (!point) {
      return;
    }
    this._south = Math.min(this._south, point.lat());
    this._north = Math.max(this._north, point.lat());
    this._west = Math.min(this._west, point.lng());
    this._east = Math.max(this._east, point.lng());
  }

  isEmpty() {
    return !(this._south <= this._north && this._west <= this._east);
  }

  getSouthWest() {
    return this.isEmpty() ? null : new LatLng(this._south, this._west);
  }

  getNorthEast() {
    return this.isEmpty() ? null : new LatLng(this._north, this._east);
  }

  getCenter() {
    return this.isEmpty() ? null :
      new LatLng((this._south + this._north) / 2, (this._west + this._east) / 2);
  }

  toString() {
    return this.isEmpty() ? '()' : '(' + this.getSouthWest() + ', ' + this.getNorthEast() + ')';
  }
}

// Accepts our LatLng and Leaflet's; anything else gives null.
function toLatLng(value) {
  if (value instanceof LatLng) {
    return value;
  }
  if (value instanceof L.LatLng) {
    return new LatLng(value.lat, value.lng);
  }
  return null;
}

function toLeafletLatLng(latLng) {
  return L.latLng(latLng.lat(), latLng.lng());
}

function fromLeafletLatLng(latLng) {
  return new LatLng(latLng.lat, latLng.lng);
}

const MapTypeId = Object.freeze({
  ROADMAP: 'roadmap',
  SATELLITE: 'satellite',
  HYBRID: 'hybrid',
  TERRAIN: 'terrain'
});

const MapTypeControlStyle = Object.freeze({
  DEFAULT: 0,
  HORIZONTAL_BAR: 1,
  DROPDOWN_MENU: 2
});

function isMapTypeId(id) {
  return Object.keys(MapTypeId).some(function (key) { return MapTypeId[key] === id; });
}

// Leaflet animates pans unless told otherwise, also from its own handlers (keyboard, setView):
// every pan here is immediate.
const ImmediateMap = L.Map.extend({
  panBy: function (offset, options) {
    return L.Map.prototype.panBy.call(this, offset, L.extend({}, options, { animate: false }));
  }
});

function isFiniteLatLng(latLng) {
  return isFinite(latLng.lat()) && isFinite(latLng.lng());
}

// A centre the map can show, or null: latitude within the square world, a longitude more than a
// turn beyond the antimeridian taken modulo 360 (a far-off one made the tile layer count tiles
// without end); one within that reach is kept, as the map shows it east or west of the
// antimeridian.
function viewableCenter(lat, lng) {
  if (!isFinite(lat) || !isFinite(lng)) {
    return null;
  }
  const limit = L.Projection.SphericalMercator.MAX_LATITUDE;
  const wrapped = Math.abs(lng) <= LONGITUDE_REACH ? lng : ((lng + 180) % 360 + 360) % 360 - 180;
  return L.latLng(Math.max(-limit, Math.min(limit, lat)), wrapped);
}

// The largest whole zoom at which the projected box fits into the container (no padding).
function zoomToFit(leafletMap, bounds) {
  const size = leafletMap.getSize();
  const sw = leafletMap.project(toLeafletLatLng(bounds.getSouthWest()), MIN_ZOOM);
  const ne = leafletMap.project(toLeafletLatLng(bounds.getNorthEast()), MIN_ZOOM);
  const scale = Math.min(size.x / Math.abs(ne.x - sw.x), size.y / Math.abs(sw.y - ne.y));
  const zoom = Math.floor(Math.log(scale) / Math.LN2);
  return Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, isNaN(zoom) ? MAX_ZOOM : zoom));
}

class Map {
  constructor(element, options) {
    const opts = options || {};
    const showControls = !opts.disableDefaultUI;
    this._leaflet = new ImmediateMap(element, {
      crs: L.CRS.EPSG3857,
      minZoom: MIN_ZOOM,
      maxZoom: MAX_ZOOM,
      zoomSnap: 1,
      zoomDelta: 1,
      zoomAnimation: false,
      fadeAnimation: false,
      markerZoomAnimation: false,
      inertia: false,
      zoomControl: showControls && opts.zoomControl !== false,
      attributionControl: true
    });
    this._leaflet.attributionControl.setPrefix(false);
    this._tileLayers = {};
    this._mapTypeId = null;
    const center = toLatLng(opts.center) || new LatLng(0, 0);
    const zoom = typeof opts.zoom === 'number' ? opts.zoom : MIN_ZOOM;
    this._leaflet.setView(toLeafletLatLng(center), zoom, { reset: true });
    this.setMapTypeId(isMapTypeId(opts.mapTypeId) ? opts.mapTypeId : MapTypeId.ROADMAP);
  }

  // Leaflet learns of a new container size only on the next animation frame; every query and
  // change first takes the current size so that answers agree with what is shown.
  _syncSize() {
    const container = this._leaflet.getContainer();
    const size = this._leaflet.getSize();
    if (container.clientWidth !== size.x || container.clientHeight !== size.y) {
      this._leaflet.invalidateSize({ animate: false, pan: true });
    }
  }

  getZoom() {
    return this._leaflet.getZoom();
  }

  setZoom(zoom) {
    this._syncSize();
    const level = Number(zoom);
    if (!isFinite(level)) {
      return;
    }
    this._leaflet.setView(this._leaflet.getCenter(), level, { reset: true });
  }

  getCenter() {
    this._syncSize();
    return fromLeafletLatLng(this._leaflet.getCenter());
  }

  // Anything but a latitude/longitude (such as the missing centre of empty bounds), or one that is
  // not finite, changes nothing.
  setCenter(latLng) {
    const given = toLatLng(latLng);
    const center = given && viewableCenter(given.lat(), given.lng());
    if (!center) {
      return;
    }
    this._syncSize();
    this._leaflet.setView(center, this._leaflet.getZoom(), { reset: true });
  }

  panBy(dx, dy) {
    this._syncSize();
    this._leaflet.panBy(L.point(Number(dx), Number(dy)));
  }

  // Centres the box and picks the largest zoom at which it fits; a single point gives the largest
  // zoom; empty bounds, or bounds with a corner that is not finite, leave the map unchanged.
  fitBounds(bounds) {
    if (!(bounds instanceof LatLngBounds) || bounds.isEmpty()) {
      return;
    }
    const sw = bounds.getSouthWest();
    const ne = bounds.getNorthEast();
    if (!isFiniteLatLng(sw) || !isFiniteLatLng(ne)) {
      return;
    }
    this._syncSize();
    const map = this._leaflet;
    const zoom = zoomToFit(map, bounds);
    // Longitude is linear on the map; latitude is halved in projected space unless the box is flat
    // (so that a single point becomes the exact centre).
    const south = map.project(toLeafletLatLng(sw), zoom).y;
    const north = map.project(toLeafletLatLng(ne), zoom).y;
    const lat = sw.lat() === ne.lat() ? sw.lat() :
      map.unproject(L.point(0, (south + north) / 2), zoom).lat;
    // Halved first: the sum of two huge longitudes would not be finite.
    map.setView(viewableCenter(lat, sw.lng() / 2 + ne.lng() / 2), zoom, { reset: true });
  }

  getBounds() {
    this._syncSize();
    const bounds = this._leaflet.getBounds();
    return new LatLngBounds(fromLeafletLatLng(bounds.getSouthWest()),
      fromLeafletLatLng(bounds.getNorthEast()));
  }

  getMapTypeId() {
    return this._mapTypeId;
  }

  setMapTypeId(id) {
    if (!isMapTypeId(id) || id === this._mapTypeId) {
      return;
    }
    if (this._mapTypeId) {
      this._leaflet.removeLayer(this._tileLayers[this._mapTypeId]);
    }
    if (!this._tileLayers[id]) {
      this._tileLayers[id] = L.tileLayer(serviceConfig.tileUrl, {
        style: id,
        tileSize: TILE_SIZE,
        minZoom: MIN_ZOOM,
        maxZoom: MAX_ZOOM,
        attribution: escapeHtml(serviceConfig.attribution)
      });
    }
    this._mapTypeId = id;
    this._leaflet.addLayer(this._tileLayers[id]);
  }

  // Container pixels of a point, not rounded (Leaflet's own conversion rounds to whole pixels).
  _containerPixel(latLng) {
    const map = this._leaflet;
    const layerPoint = map.project(toLeafletLatLng(latLng)).subtract(map.getPixelOrigin());
    const point = map.layerPointToContainerPoint(layerPoint);
    return new Point(point.x, point.y);
  }

  _latLngAtContainerPixel(point) {
    return fromLeafletLatLng(this._leaflet.containerPointToLatLng(L.point(point.x, point.y)));
  }
}

// The projection an overlay reaches; container pixels are those of the map element.
class MapCanvasProjection {
  constructor(map) {
    this._map = map;
  }

  fromLatLngToContainerPixel(latLng) {
    const point = toLatLng(latLng);
    if (!point) {
      return null;
    }
    this._map._syncSize();
    return this._map._containerPixel(point);
  }

  fromContainerPixelToLatLng(pixel) {
    if (!(pixel instanceof Point)) {
      return null;
    }
    this._map._syncSize();
    return this._map._latLngAtContainerPixel(pixel);
  }

  getWorldWidth() {
    return TILE_SIZE * Math.pow(2, this._map.getZoom());
  }
}

// Base of overlays. Page code may use an instance as a prototype, so the constructor creates no
// state that instances would share.
class OverlayView {
  onAdd() {}

  onRemove() {}

  draw() {}

  getMap() {
    return this._map || null;
  }

  getProjection() {
    return this._projection || null;
  }

  setMap(map) {
    const target = map instanceof Map ? map : null;
    if (target === this.getMap()) {
      return;
    }
    if (this._map) {
      this._map._leaflet.off('viewreset moveend resize', this._redraw);
      this._map = null;
      this._redraw = null;
      this._projection = null;
      this.onRemove();
    }
    if (target) {
      this._map = target;
      this._projection = new MapCanvasProjection(target);
      this._redraw = this.draw.bind(this);
      this.onAdd();
      this.draw();
      target._leaflet.on('viewreset moveend resize', this._redraw);
    }
  }
}

const GeocoderStatus = Object.freeze({
  OK: 'OK',
  UNKNOWN_ERROR: 'UNKNOWN_ERROR',
  OVER_QUERY_LIMIT: 'OVER_QUERY_LIMIT',
  REQUEST_DENIED: 'REQUEST_DENIED',
  INVALID_REQUEST: 'INVALID_REQUEST',
  ZERO_RESULTS: 'ZERO_RESULTS',
  ERROR: 'ERROR'
});

// Requests cross to the service as plain data through the bridge; the service answers later
// through the bridge's `answered` signal, and each callback runs once.
const geocoderBridge = window[serviceConfig.bridgeName];
const pendingGeocodes = {};

function answerGeocode(requestId, status, matches) {
  const callback = pendingGeocodes[requestId];
  if (!callback) {
    return;
  }
  delete pendingGeocodes[requestId];
  const results = (matches || []).map(function (match) {
    return {
      formatted_address: String(match.formattedAddress),
      geometry: { location: new LatLng(match.latitude, match.longitude) }
    };
  });
  callback(results, status);
}

if (geocoderBridge) {
  geocoderBridge.answered.connect(answerGeocode);
}

class Geocoder {
  geocode(request, callback) {
    if (typeof callback !== 'function') {
      throw new TypeError('Geocoder.geocode needs a callback function');
    }
    const address = request ? request.address : undefined;
    if (!geocoderBridge || typeof address !== 'string' || address.length === 0) {
      const status = geocoderBridge ? GeocoderStatus.INVALID_REQUEST : GeocoderStatus.ERROR;
      setTimeout(function () { callback([], status); }, 0);
      return;
    }
    pendingGeocodes[geocoderBridge.geocode(address)] = callback;
  }
}

injectStyleSheet(serviceConfig.css);

window.zelvane = window.zelvane || {};
window.zelvane.maps = Object.freeze({
  Map: Map,
  LatLng: LatLng,
  Point: Point,
  LatLngBounds: LatLngBounds,
  OverlayView: OverlayView,
  MapTypeId: MapTypeId,
  MapTypeControlStyle: MapTypeControlStyle,
  Geocoder: Geocoder,
  GeocoderStatus: GeocoderStatus
});

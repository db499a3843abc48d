/*
 * Keeps the whole map page as one text template and fills in the script address on request. The
 * page creates no map until init is called; init sets up the map, the projection accessor and the
 * geocoder that the other functions rely on, so it has to run first. A lookup starts with
 * codeAddress, which clears the previous answer; the callback then stores the status, and the
 * results only when the status is OK, and sets the done flag. The caller polls geocodingDone
 * before it reads the count, addresses, position and status. Positions and pixels leave the page
 * as text, which the widget parses into pairs.
 */
#include "views/ZelvaneMapsView/webmap/HtmlMap.h"

namespace dov {

namespace {

// %1 is the address of the service's script loader.
const char *const kPage = R"HTML(<html>
<head>
<script type="text/javascript" src="%1"></script>
<script type="text/javascript">
var map;
var mapProjectionAccessor;
var geocoder;
var mapBounds;

function init(lat, lng) {
  map = new zelvane.maps.Map(document.getElementById("map_canvas"), {
    zoom: 5,
    center: new zelvane.maps.LatLng(lat, lng),
    mapTypeControl: false,
    mapTypeControlOptions: { style: zelvane.maps.MapTypeControlStyle.DROPDOWN_MENU },
    disableDefaultUI: true,
    mapTypeId: zelvane.maps.MapTypeId.ROADMAP
  });
  mapProjectionAccessor = new MapProjectionAccessor(map);
  geocoder = new zelvane.maps.Geocoder();
  geocoder.results = null;
  geocoder.done = false;
  geocoder.requestStatus = null;
}

function setMapBounds(latLngArray) {
  var bounds = new zelvane.maps.LatLngBounds();
  for (var i = 0; i < latLngArray.length; ++i) {
    bounds.extend(latLngArray[i]);
  }
  map.setCenter(bounds.getCenter());
  map.fitBounds(bounds);
}

function codeAddress(address) {
  geocoder.done = false;
  geocoder.results = null;
  // The widget may give up waiting for an answer; a late answer to an earlier request must not
  // pass for the answer to this one.
  var request = {};
  geocoder.pendingRequest = request;
  geocoder.geocode({ address: address }, function(results, status) {
    if (geocoder.pendingRequest === request) {
      geocodeResult(results, status);
    }
  });
}

function geocodeResult(results, status) {
  if (status === zelvane.maps.GeocoderStatus.OK) {
    geocoder.results = results;
  }
  geocoder.done = true;
  geocoder.requestStatus = status;
}

function geocodingDone() {
  return geocoder.done;
}

function getGeocodingStatus() {
  var statuses = ["OK", "UNKNOWN_ERROR", "OVER_QUERY_LIMIT", "REQUEST_DENIED", "INVALID_REQUEST",
                  "ZERO_RESULTS", "ERROR"];
  for (var i = 0; i < statuses.length; ++i) {
    if (geocoder.requestStatus === zelvane.maps.GeocoderStatus[statuses[i]]) {
      return statuses[i];
    }
  }
  return undefined;
}

function getGeocodingNumberOfResults() {
  return geocoder.results === null ? 0 : geocoder.results.length;
}

function getGeocodingResultAddress(idx) {
  return geocoder.results === null ? null : String(geocoder.results[idx].formatted_address);
}

function getGeocodingResultLatLng(idx) {
  return geocoder.results === null ? null : geocoder.results[idx].geometry.location.toString();
}

function switchToSatelliteView() {
  map.setMapTypeId(zelvane.maps.MapTypeId.SATELLITE);
}

function switchToRoadMapView() {
  map.setMapTypeId(zelvane.maps.MapTypeId.ROADMAP);
}

function switchToHybridView() {
  map.setMapTypeId(zelvane.maps.MapTypeId.HYBRID);
}

function switchToTerrainView() {
  map.setMapTypeId(zelvane.maps.MapTypeId.TERRAIN);
}

// An overlay that draws nothing: it only gives access to the map's projection.
function MapProjectionAccessor(map) {
  this.setMap(map);
}

MapProjectionAccessor.prototype = new zelvane.maps.OverlayView();
MapProjectionAccessor.prototype.onAdd = function() {};
MapProjectionAccessor.prototype.onRemove = function() {};
MapProjectionAccessor.prototype.draw = function() {};

MapProjectionAccessor.prototype.getPixelPositionOnScreenForLatLng = function(lat, lng) {
  return this.getProjection().fromLatLngToContainerPixel(new zelvane.maps.LatLng(lat, lng))
      .toString();
};

MapProjectionAccessor.prototype.getLatLngForPixelPosition = function(x, y) {
  return this.getProjection().fromContainerPixelToLatLng(new zelvane.maps.Point(x, y)).toString();
};
</script>
</head>
<body style="margin:0px; padding:0px;">
<div id="map_canvas" style="width:100%; height:100%"></div>
</body>
</html>
)HTML";

} // namespace

// The address goes in through a single arg call, which replaces every %1 in the template, so the
// page text must not contain that marker anywhere else. The 100% sizes in the body's style are
// left alone because no digit follows their percent signs. Percent escapes in the encoded address,
// such as %20, survive because arg does not scan the text it has just inserted; a second chained
// arg call would take them for markers and damage the address.
QString htmlMap(const QUrl &scriptLoaderUrl) {
  // The encoded form has no character that could end the attribute.
  return QString::fromUtf8(kPage).arg(scriptLoaderUrl.toString(QUrl::FullyEncoded));
}

} // namespace dov

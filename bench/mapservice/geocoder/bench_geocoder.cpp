// Loading the built-in gazetteer (read, parse, fold and index every name), geocoding one address,
// and reading a part of many words that name nothing (its time must grow linearly with the word
// count). Run with --benchmark_repetitions=N to see medians.
#include "mapservice/geocoder/AddressMatcher.h"
#include "mapservice/geocoder/Gazetteer.h"

#include <QFile>

#include <benchmark/benchmark.h>

using mapservice::AddressMatcher;
using mapservice::Gazetteer;

namespace {

const QString kBuiltIn = QStringLiteral(":/mapservice/geocoder/gazetteer.tsv");

void loadGazetteer(benchmark::State &state) {
  // Each pass loads afresh and drops its result at the end of the loop body, so releasing the
  // gazetteer counts in the time too.
  for (auto _ : state) {
    auto gazetteer = Gazetteer::load(kBuiltIn, nullptr);
    benchmark::DoNotOptimize(gazetteer);
    if (!gazetteer)
      state.SkipWithError("built-in gazetteer missing");
  }
}
BENCHMARK(loadGazetteer)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void geocode(benchmark::State &state, const char *address) {
  // The matcher and the decoded text are made before the loop, so their cost stays out of the
  // figure.
  const AddressMatcher matcher(Gazetteer::builtIn());
  const QString text = QString::fromUtf8(address);
  for (auto _ : state) {
    auto matches = matcher.match(text, 5);
    benchmark::DoNotOptimize(matches);
  }
}
BENCHMARK_CAPTURE(geocode, city, "Lyon")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(geocode, ambiguous, "Paris")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(geocode, full_address, "12 rue Mercière, 69002 Lyon, France")
    ->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(geocode, unknown, "Xqzzyvork, Nowhere")->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void longPart(benchmark::State &state) {
  const AddressMatcher matcher(Gazetteer::builtIn());
  QString text;
  // The third letter changes with every word and the fourth every 26 words: i = 0 gives "qzaa", i
  // = 27 gives "qzbb". From i = 676 the words repeat, so the longer texts hold duplicates.
  for (int i = 0; i < state.range(0); ++i)
    text += QStringLiteral("qz%1%2 ").arg(QChar(QLatin1Char('a' + i % 26)), QChar(QLatin1Char('a' + i / 26 % 26)));
  text += QStringLiteral("new york ny");
  for (auto _ : state) {
    auto matches = matcher.match(text, 5);
    benchmark::DoNotOptimize(matches);
  }
  // N counts the made-up words only, without the three closing ones.
  state.SetComplexityN(state.range(0));
}
// Runs 100, 256, 1024, 4096, 16384 and 25600 words. Complexity() fits a growth curve to the times
// and only reports it: faster growth fails no run.
BENCHMARK(longPart)->RangeMultiplier(4)->Range(100, 25600)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();

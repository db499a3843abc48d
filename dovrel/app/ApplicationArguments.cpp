/*
 * Copies argv into strings the object owns, joining "--session" with its value on the way.
 */
#include "dovrel/app/ApplicationArguments.h"

ApplicationArguments::ApplicationArguments(int argc, char **argv) {
  bool optionsEnded = false;
  for (int i = 0; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    // A final "--session" without a value is passed on unchanged.
    if (!optionsEnded && argument == "--session" && i + 1 < argc) {
      texts.push_back("--session=" + QByteArray(argv[++i]));
      continue;
    }
    optionsEnded = optionsEnded || argument == "--";
    texts.push_back(argument);
  }
  // Pointers are taken only once `texts` has stopped growing.
  for (QByteArray &text : texts)
    pointers.push_back(text.data());
  pointers.push_back(nullptr);
  argumentCount = int(texts.size());
}

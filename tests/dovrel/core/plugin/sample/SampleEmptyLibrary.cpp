// A well-formed library that registers no plug-in.
extern "C" int dovrelSampleAnswer() { return 42; }

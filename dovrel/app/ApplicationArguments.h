#ifndef DOVREL_APP_APPLICATIONARGUMENTS_H
#define DOVREL_APP_APPLICATIONARGUMENTS_H

#include <QByteArray>

#include <vector>

// The program's arguments as the application object is to get them. Qt takes "--session ID" for
// the session manager's "-session ID" and removes it with its value before we parse the command
// line, so our "--session FILE" is handed over joined as "--session=FILE", which Qt leaves alone.
// The single-dash "-session" stays Qt's: a session manager restarts programs with it. Arguments
// after "--" are left as they are.
class ApplicationArguments {
public:
  ApplicationArguments(int argc, char **argv);
  ApplicationArguments(const ApplicationArguments &) = delete;
  ApplicationArguments &operator=(const ApplicationArguments &) = delete;

  // For the application object, which keeps both and may remove arguments it takes: this object
  // must outlive it.
  int &count() { return argumentCount; }
  char **values() { return pointers.data(); }

private:
  std::vector<QByteArray> texts;
  // Into `texts`, ending with a null pointer as argv does.
  std::vector<char *> pointers;
  int argumentCount = 0;
};

#endif

#ifndef DOVREL_GUI_USERMESSAGES_H
#define DOVREL_GUI_USERMESSAGES_H

#include <QString>

class QWidget;

namespace dov {

enum class MessageKind { Information, Warning, Critical };

// The one way a problem or a notice reaches the user. In an interactive run it is a modal box
// whose text is shown as plain text (it often quotes file names and file contents); otherwise,
// when nobody is there to close a box, it is the line "title: text" on the standard error.
void showUserMessage(MessageKind kind, const QString &title, const QString &text,
                     QWidget *parent = nullptr);

// Whether messages are boxes (the default) or lines on the standard error.
void setInteractiveMessages(bool interactive);
bool interactiveMessages();

} // namespace dov

#endif

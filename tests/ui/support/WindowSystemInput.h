#pragma once
// The user's input as the window system reports it: into Qt's queue of
// window-system events, which whatever event loop runs on the windows'
// thread takes, and where Qt looks for a shortcut in a key press before
// any window sees it. Input that QTest hands straight to a widget passes
// by both.

#include <qpa/qplatformdrag.h>
#include <qpa/qwindowsysteminterface.h>

#include <QMimeData>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <thread>

namespace window_system_input {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// Makes the window the active one, as the window manager does at a click
// on it, and returns it for the input.
inline QWindow* Activated(QWidget& window) {
  QWindow* system = window.window()->windowHandle();
  QWindowSystemInterface::handleWindowActivated<Queued>(system, Qt::ActiveWindowFocusReason);
  return system;
}

// `key` as Qt numbers it: a letter's upper case, Cyrillic ones too.
inline void PressKey(QWindow* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     const QString& text = {}) {
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers, text);
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers, text);
}

inline void TypeText(QWindow* window, const QString& text) {
  for (const QChar c : text) PressKey(window, c.toUpper().unicode(), Qt::NoModifier, c);
}

// A click in the middle of the widget.
inline void ClickOn(QWidget* widget) {
  QWindow* window = widget->window()->windowHandle();
  const QPoint centre = widget->rect().center();
  const QPointF local = widget->mapTo(widget->window(), centre);
  const QPointF global = widget->mapToGlobal(centre);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                   QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                   QEvent::MouseButtonRelease);
}

// What a drag's source is told: at the drag over the window, and at the
// drop. A source told that its move was taken deletes its data.
struct DragAnswers {
  bool dragAccepted;
  Qt::DropAction dragAction;
  bool dropAccepted;
  Qt::DropAction dropAction;
};

// Text dragged from another program, which offers `actions` (the
// modifiers choose the one it proposes: Shift a move), and dropped in the
// middle of the widget. The window system hands a drag over as it
// happens, not queued, and passes the answers back to the source.
inline DragAnswers DragAndDropText(QWidget* widget, const QString& text, Qt::DropActions actions = Qt::CopyAction,
                                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWindow* window = widget->window()->windowHandle();
  const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
  QMimeData data;
  data.setText(text);
  const QPlatformDragQtResponse drag =
      QWindowSystemInterface::handleDrag(window, &data, at, actions, Qt::LeftButton, modifiers);
  const QPlatformDropQtResponse drop =
      QWindowSystemInterface::handleDrop(window, &data, at, actions, Qt::LeftButton, modifiers);
  return {drag.isAccepted(), drag.acceptedAction(), drop.isAccepted(), drop.acceptedAction()};
}

inline void DropText(QWidget* widget, const QString& text) { DragAndDropText(widget, text); }

// Called off the windows' thread (by work under the wait window): true
// once the windows' thread has taken every queued event, false when they
// still wait after ten seconds.
inline bool QueueTaken() {
  for (int tries = 0; tries < 2000; ++tries) {
    if (QWindowSystemInterface::windowSystemEventsQueued() == 0) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace window_system_input

#pragma once
// What a user trips over in a window shown at its minimum size: two visible
// controls on top of each other, a control that sticks out of its panel or
// of the window, a text that does not fit its control (a combo box's
// current text included).

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSplitterHandle>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <utility>
#include <vector>

namespace layout_check {

// A control is looked at as a whole; its inner widgets (a combo's edit, a
// grid's scroll bars) are its own business.
inline bool IsControl(const QWidget* widget) {
  return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
         qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLabel*>(widget) ||
         qobject_cast<const QTabBar*>(widget) || qobject_cast<const QMenuBar*>(widget) ||
         qobject_cast<const QSplitterHandle*>(widget) || qobject_cast<const QProgressBar*>(widget) ||
         qobject_cast<const QAbstractSlider*>(widget);
}

inline std::vector<QWidget*> VisibleChildren(const QWidget* parent) {
  std::vector<QWidget*> children;
  for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!child->isWindow() && child->isVisible()) children.push_back(child);
  return children;
}

// The controls, and the panels that hold no control.
inline void CollectControls(const QWidget* parent, std::vector<QWidget*>& controls) {
  for (QWidget* child : VisibleChildren(parent)) {
    if (IsControl(child) || VisibleChildren(child).empty())
      controls.push_back(child);
    else
      CollectControls(child, controls);
  }
}

inline QString NameOf(const QWidget* widget) {
  QString text;
  if (const auto* label = qobject_cast<const QLabel*>(widget)) text = label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) text = button->text();
  QString name = widget->objectName().isEmpty() ? QString::fromUtf8(widget->metaObject()->className())
                                                : widget->objectName();
  return text.isEmpty() ? name : name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

inline QRect RectIn(const QWidget& window, const QWidget* widget) {
  return QRect(widget->mapTo(&window, QPoint()), widget->size());
}

// The part of the widget that its panels and the window let show.
inline QRect ShownRect(const QWidget& window, const QWidget* widget) {
  QRect shown = RectIn(window, widget);
  for (const QWidget* panel = widget->parentWidget(); panel != &window; panel = panel->parentWidget())
    shown &= RectIn(window, panel);
  return shown & window.rect();
}

// The room a combo box gives its current text: the edit box of an editable
// one less the edit's margins, else the style's edit field less the pixel
// the label keeps on each side.
inline int ComboTextRoom(const QComboBox* combo) {
  constexpr int EditMargins = 2 * 2;
  constexpr int LabelMargins = 2 * 1;
  if (const QLineEdit* edit = combo->lineEdit()) return edit->width() - EditMargins;
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.frame = combo->hasFrame();
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width() -
         LabelMargins;
}

// Why a combo box's current text is cut, or would be when the user picked
// another item of its list; empty when every one fits.
inline QString ComboTextCut(const QComboBox* combo) {
  const QFontMetrics metrics = combo->lineEdit() ? combo->lineEdit()->fontMetrics() : combo->fontMetrics();
  const int room = ComboTextRoom(combo);
  QStringList texts{combo->currentText()};
  for (int item = 0; item < combo->count(); ++item) texts << combo->itemText(item);
  for (const QString& text : texts) {
    const int needed = metrics.horizontalAdvance(text);
    if (needed > room) return QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(text).arg(needed).arg(room);
  }
  return {};
}

// Why the control's text is cut; empty when it fits.
inline QString TextCut(const QWidget* widget) {
  const QSize size = widget->size();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return ComboTextCut(combo);
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    if (label->text().isEmpty()) return {};
    if (label->wordWrap()) {
      const int needed = label->heightForWidth(size.width());
      return needed > size.height() ? QStringLiteral("needs %1 pixels of height, has %2").arg(needed).arg(size.height())
                                    : QString();
    }
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    if (button->text().isEmpty()) return {};
    if (!qobject_cast<const QCheckBox*>(widget) && !qobject_cast<const QRadioButton*>(widget)) {
      QString text = button->text();
      text.remove(QLatin1Char('&'));
      const int needed = button->fontMetrics().horizontalAdvance(text);
      return needed > size.width() ? QStringLiteral("text needs %1 pixels, has %2").arg(needed).arg(size.width())
                                   : QString();
    }
  } else if (!qobject_cast<const QTabBar*>(widget)) {
    return {};
  }
  const QSize needed = widget->sizeHint();
  if (needed.width() <= size.width() && needed.height() <= size.height()) return {};
  return QStringLiteral("needs %1 x %2, has %3 x %4")
      .arg(needed.width())
      .arg(needed.height())
      .arg(size.width())
      .arg(size.height());
}

}  // namespace layout_check

// Shows the window, not maximized, at its minimum size.
inline void ShowAtMinimumSize(QWidget& window) {
  window.show();
  QApplication::processEvents();
  window.setWindowState(Qt::WindowNoState);
  if (window.layout()) window.layout()->activate();
  QSize minimum = window.minimumSize();
  if (minimum.isEmpty()) minimum = window.size();
  window.resize(minimum);
  QApplication::processEvents();
}

// Shows the window at its minimum size and lists what overlaps or is cut;
// the window stays shown at that size.
inline QStringList FindLayoutFaults(QWidget& window) {
  using namespace layout_check;
  ShowAtMinimumSize(window);

  QStringList faults;
  std::vector<QWidget*> controls;
  CollectControls(&window, controls);
  std::vector<std::pair<QWidget*, QRect>> shown;
  for (QWidget* control : controls) {
    const QRect whole = RectIn(window, control);
    const QRect part = ShownRect(window, control);
    if (whole.isEmpty()) continue;
    if (part != whole)
      faults << NameOf(control) + QStringLiteral(" sticks out: %1 x %2 of %3 x %4 shown")
                                      .arg(part.width())
                                      .arg(part.height())
                                      .arg(whole.width())
                                      .arg(whole.height());
    const QString cut = TextCut(control);
    if (!cut.isEmpty()) faults << NameOf(control) + QStringLiteral(" is cut: ") + cut;
    for (const auto& [other, otherPart] : shown)
      if (part.intersects(otherPart)) faults << NameOf(control) + QStringLiteral(" overlaps ") + NameOf(other);
    shown.emplace_back(control, part);
  }
  return faults;
}

#pragma once
// The check lists of record ids (the bills a file or document takes) and
// the flat speed buttons with pictures beside them: one ticks every item,
// one clears every item.

#include <cstdint>
#include <vector>

class QIcon;
class QString;
class QListWidget;
class QToolButton;
class QWidget;

// The pictures are this many pixels square.
constexpr int SpeedPictureSize = 20;

// A flat button showing only the picture.
QToolButton* NewSpeedButton(const char* name, const QIcon& picture, QWidget* parent);
// A ticked box, and an empty one.
QToolButton* NewTickAllButton(const char* name, QWidget* parent);
QToolButton* NewUntickAllButton(const char* name, QWidget* parent);

// Ticks, or clears, every item of the list.
void SetAllTicked(QListWidget* list, bool ticked);
// Appends an item that carries the id as its data, ticked or not.
void AddCheckItem(QListWidget* list, const QString& text, uint32_t id, bool ticked);
// The data (Qt::UserRole, an id) of every ticked item, in list order.
std::vector<uint32_t> TickedItemIds(const QListWidget* list);

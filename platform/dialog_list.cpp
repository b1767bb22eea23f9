// Report-style lists: columns, an item background, rows kept in descending order of the first
// column's text compared character by character (so "9" stands above "10").
#include <QHeaderView>
#include <QTreeWidget>

#include "platform/dialog_impl.h"

namespace credora::platform {
namespace {

Qt::Alignment AlignmentOf(Align align) {
  switch (align) {
    case Align::Centre:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void Dialog::setListColumns(int id, std::span<const ListColumn> columns) {
  auto* list = qobject_cast<QTreeWidget*>(control(id));
  if (list == nullptr) return;
  list->setColumnCount(static_cast<int>(columns.size()));
  auto* header = new QTreeWidgetItem;
  std::vector<Align>& aligns = impl_->listAlign[id];
  aligns.clear();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int column = static_cast<int>(i);
    header->setText(column, FromEightBit(columns[i].heading ? columns[i].heading : ""));
    header->setTextAlignment(column, AlignmentOf(columns[i].align));
    aligns.push_back(columns[i].align);
  }
  list->setHeaderItem(header);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    list->header()->resizeSection(static_cast<int>(i), columns[i].widthPixels);
  }
}

void Dialog::setListItemBackground(int id, std::uint8_t red, std::uint8_t green,
                                   std::uint8_t blue) {
  auto* list = qobject_cast<QTreeWidget*>(control(id));
  if (list == nullptr) return;
  const QColor colour(red, green, blue);
  impl_->listBackground[id] = colour;
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    QTreeWidgetItem* item = list->topLevelItem(row);
    for (int column = 0; column < list->columnCount(); ++column) {
      item->setBackground(column, colour);
    }
  }
}

void Dialog::clearList(int id) {
  if (auto* list = qobject_cast<QTreeWidget*>(control(id))) list->clear();
}

int Dialog::addListRow(int id, std::string_view first) {
  auto* list = qobject_cast<QTreeWidget*>(control(id));
  if (list == nullptr) return -1;
  const QString text = FromEightBit(first);
  // Before the first row whose text is smaller: descending, equal texts in order of adding.
  int row = 0;
  while (row < list->topLevelItemCount() &&
         QString::compare(list->topLevelItem(row)->text(0), text) >= 0) {
    ++row;
  }
  auto* item = new QTreeWidgetItem;
  item->setText(0, text);
  const std::vector<Align>& aligns = impl_->listAlign[id];
  const auto background = impl_->listBackground.find(id);
  for (int column = 0; column < list->columnCount(); ++column) {
    const std::size_t index = static_cast<std::size_t>(column);
    if (index < aligns.size()) item->setTextAlignment(column, AlignmentOf(aligns[index]));
    if (background != impl_->listBackground.end()) item->setBackground(column, background->second);
  }
  list->insertTopLevelItem(row, item);
  return row;
}

void Dialog::setListCell(int id, int row, int column, std::string_view text) {
  auto* list = qobject_cast<QTreeWidget*>(control(id));
  if (list == nullptr || column < 0 || column >= list->columnCount()) return;
  if (QTreeWidgetItem* item = list->topLevelItem(row)) item->setText(column, FromEightBit(text));
}

std::vector<std::vector<std::string>> Dialog::listRows(int id) const {
  std::vector<std::vector<std::string>> rows;
  auto* list = qobject_cast<QTreeWidget*>(control(id));
  if (list == nullptr) return rows;
  for (int row = 0; row < list->topLevelItemCount(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    for (int column = 0; column < list->columnCount(); ++column) {
      cells.push_back(ToEightBit(list->topLevelItem(row)->text(column)));
    }
  }
  return rows;
}

}  // namespace credora::platform

/*
 * Holds one Row per candidate or result-set item and serves it to a table view by column id, where
 * column i carries id (i + 1) * 10. SetCandidates and SetResultSet rebuild all rows under a model
 * reset, and SetCandidates also steps the size progress channel once per candidate. Redraw
 * refreshes only the state part of the existing rows (group, required, used, unusable, colour) and
 * returns false without changing anything when the list or its measurements no longer match.
 * data() turns a row into text, tooltip, icon, colours and alignment, role by role.
 */
#include "mainwindow/ItemTableModel.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include "app/Ostrel3App.h"
#include "candidates/ProgressChannel.h"
#include "common/Formatting.h"
#include "search/ResultSet.h"

namespace ostrel {

namespace {

// Names and paths are held as bytes and turned into text by the platform's file-name decoding.
QString Decode(const std::string& bytes) {
  return QFile::decodeName(QByteArray::fromStdString(bytes));
}

template <typename Item>
ItemTableModel::Row RowOf(Item& item, bool measureSize, bool measureLength) {
  ItemTableModel::Row row;
  row.name = item.GetName();
  row.path = item.GetPath();
  row.relativePath = item.GetRelativePath();
  // Size and length are read only when asked for; sized and timed record which were read.
  if (measureSize) row.size = static_cast<qint64>(item.GetSize());
  if (measureLength) row.audioLength = item.GetAudioLength();
  row.sized = measureSize;
  row.timed = measureLength;
  row.group = item.GetGroup();
  row.file = item.IsFile();
  return row;
}

using Unusable = ItemTableModel::Row::Unusable;

// Why the next calculation cannot use a candidate: too large for the
// medium, too long, without playing time in Audio mode, or left out by a
// filter. The row holds the measurement of the mode.
Unusable WhyUnusable(Candidate& c, const ItemTableModel::Row& row, const ConfigProfile& p) {
  const CalcSettings& calc = p.Calc();
  const CandidateOptions& o = p.Options();
  const bool audio = calc.GetCalcType() == CalcType::Audio;
  // The checks run in order and the first match wins: a Data candidate that is too large and also
  // fails the timestamp reports TooLarge.
  if (calc.GetCalcType() == CalcType::Data && row.size > calc.GetMediaSize()) {
    return Unusable::TooLarge;
  }
  if (audio && row.audioLength > calc.GetAudioSeconds()) return Unusable::TooLong;
  // The timed test keeps an unmeasured length from counting as no playing time.
  if (audio && row.timed && row.audioLength <= 0) return Unusable::Silent;
  if (o.GetUseTimestamp() && !c.PassesTimestamp(o.GetTimestamp())) return Unusable::Timestamp;
  if (o.GetUseArchiveFlag() && !c.HasArchiveFlag()) return Unusable::ArchiveFlag;
  return Unusable::No;
}

QString Reason(const ItemTableModel::Row& row) {
  switch (row.unusable) {
    case Unusable::TooLarge:
      return "Larger than the medium: it is left out of the next calculation.";
    case Unusable::TooLong:
      return "Longer than the medium: it is left out of the next calculation.";
    case Unusable::Silent:
      return "No playing time (no MP3 or WAV file that can be read): it is left out of the next "
             "calculation.";
    case Unusable::Timestamp:
      return "Not changed since the timestamp of the Candidate Options: it is left out of the "
             "next calculation.";
    case Unusable::ArchiveFlag:
      return "Without the archive flag the Candidate Options ask for: it is left out of the "
             "next calculation.";
    case Unusable::No:
      break;
  }
  return {};
}

}  // namespace

ItemTableModel::ItemTableModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent),
      columns_(columnCount),
      fileIcon_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      folderIcon_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)) {}

void ItemTableModel::SetCandidates(const std::vector<Candidate*>& candidates,
                                   const ConfigProfile& profile, bool measureSize,
                                   bool measureLength) {
  beginResetModel();
  rows_.clear();
  rows_.reserve(candidates.size());
  const bool audio = profile.Calc().GetCalcType() == CalcType::Audio;
  for (Candidate* c : candidates) {
    // The measurement the calculation type needs is always taken, size outside Audio mode and
    // length in it, so WhyUnusable never compares an unread value.
    Row row = RowOf(*c, measureSize || !audio, measureLength || audio);
    TakeState(row, *c, profile);
    rows_.push_back(std::move(row));
    // One step on the shared size progress channel per candidate.
    ProgressChannel::Size().Step();
  }
  endResetModel();
}

bool ItemTableModel::Redraw(const std::vector<Candidate*>& candidates,
                            const ConfigProfile& profile) {
  // Count, path, name and the mode's measurement are all checked before any row is touched, so the
  // rows are either all refreshed or all left as they were.
  if (candidates.size() != rows_.size()) return false;
  const bool audio = profile.Calc().GetCalcType() == CalcType::Audio;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].path != candidates[i]->GetPath() || rows_[i].name != candidates[i]->GetName() ||
        !(audio ? rows_[i].timed : rows_[i].sized)) {
      return false;
    }
  }
  for (size_t i = 0; i < rows_.size(); ++i) TakeState(rows_[i], *candidates[i], profile);
  if (!rows_.empty()) {
    // A single dataChanged covers the whole grid; it is skipped when empty, where the last row
    // index would be -1.
    emit dataChanged(index(0, 0), index(static_cast<int>(rows_.size()) - 1, columns_ - 1));
  }
  return true;
}

// What a candidate's row shows besides its name and measurements.
void ItemTableModel::TakeState(Row& row, Candidate& c, const ConfigProfile& profile) {
  row.group = c.GetGroup();
  row.required = c.IsRequired();
  // An unused candidate gets -1, which Text shows as an empty Used cell.
  row.resultSet = c.IsUsed() ? c.GetResultSet() : -1;
  // Grey for a used candidate; dark red for one the next calculation
  // cannot use.
  row.unusable = c.IsUsed() ? Unusable::No : WhyUnusable(c, row, profile);
  row.text = c.IsUsed()                     ? QColor(96, 96, 96)
             : row.unusable != Unusable::No ? QColor(160, 64, 64)
                                            : QColor(Qt::black);
}

void ItemTableModel::SetResultSet(const ResultSet* resultSet, bool measureSize,
                                  bool measureLength) {
  beginResetModel();
  rows_.clear();
  // A null result set leaves the model empty.
  if (resultSet != nullptr) {
    for (ResultSetItem* item : resultSet->GetItems()) {
      rows_.push_back(RowOf(*item, measureSize, measureLength));
    }
  }
  endResetModel();
}

int ItemTableModel::rowCount(const QModelIndex& parent) const {
  // Flat table: a valid parent has no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ItemTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : columns_;
}

QString ItemTableModel::Title(ColumnId id) {
  switch (id) {
    case 10:
      return "Name";
    case 20:
      return "Path";
    case 30:
      return "Relative Path";
    case 40:
      return "Size";
    case 50:
      return "Audio Length";
    case 60:
      return "Group";
    case 70:
      return "Required";
    default:
      return "Used";
  }
}

// Widths for the design font; ItemListView::DefaultWidth scales them to the view's font. Group and
// any other id fall to 45.
int ItemTableModel::DefaultWidth(ColumnId id) {
  switch (id) {
    case 10:
      return 115;
    case 20:
    case 30:
      return 80;
    case 40:
    case 50:
      return 75;
    case 70:
      return 55;
    default:
      return 45;
  }
}

QString ItemTableModel::Text(const Row& row, ColumnId id) const {
  switch (id) {
    case 10:
      return Decode(row.name);
    case 20:
      return Decode(row.path);
    case 30:
      return Decode(row.relativePath);
    case 40:
      return QString::fromStdString(FormatGroupedInteger(row.size));
    case 50:
      return QString::fromStdString(FormatDuration(row.audioLength));
    case 60:
      // A group of 0 or less shows an empty cell.
      return row.group > 0 ? QString::number(row.group) : QString();
    case 70:
      return row.required ? "Yes" : "";
    default:
      // Result sets are counted from zero and shown from one: resultSet 2 shows RS #3.
      return row.resultSet >= 0 ? QString("RS #%1").arg(row.resultSet + 1) : QString();
  }
}

QVariant ItemTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Row& row = rows_[static_cast<size_t>(index.row())];
  const ColumnId id = (index.column() + 1) * 10;
  switch (role) {
    case Qt::DisplayRole:
      return Text(row, id);
    case Qt::ToolTipRole:
      // Only the Name cell adds the reason the candidate is left out.
      if (id == 10 && row.unusable != Unusable::No) return Text(row, id) + "\n" + Reason(row);
      return Text(row, id);
    case Qt::DecorationRole:
      if (id == 10) return row.file ? fileIcon_ : folderIcon_;
      return {};
    case Qt::ForegroundRole:
      return id == 10 ? row.text : QColor(Qt::black);
    case Qt::BackgroundRole: {
      Ostrel3App::Colour c = id == 10 ? Ostrel3App::GroupColour(row.group) : Ostrel3App::kWhite;
      // The colour holds red in the low byte, green in the next and blue above: 0x0000FF gives
      // pure red.
      return QColor(c & 0xFF, (c >> 8) & 0xFF, c >> 16);
    }
    case Qt::TextAlignmentRole:
      if (id == 40 || id == 50) return int(Qt::AlignRight | Qt::AlignVCenter);
      // Group, Required and Used (ids 60 and up) are centred.
      if (id >= 60) return int(Qt::AlignHCenter | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ItemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal titles are given; the list views hide the vertical header.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return Title((section + 1) * 10);
}

}  // namespace ostrel

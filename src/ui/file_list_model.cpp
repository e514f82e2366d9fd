#include "ui/file_list_model.h"

namespace velmora::ui {

const std::array<FileListColumn, kFileListColumnCount>& fileListColumns() {
    static const std::array<FileListColumn, kFileListColumnCount> columns = {{
        {"File", Qt::AlignLeft, 175},
        {"Duration", Qt::AlignRight, 65},
        {"Width", Qt::AlignRight, 45},
        {"Height", Qt::AlignRight, 48},
        {"V.Frame", Qt::AlignRight, 55},
        {"V.BitRate", Qt::AlignRight, 70},
        {"A.Freq.", Qt::AlignRight, 75},
        {"A.BitRate", Qt::AlignRight, 65},
        {"A.Ch.", Qt::AlignLeft, 50},
        {"Status", Qt::AlignLeft, 138},
    }};
    return columns;
}

std::unique_ptr<QStandardItemModel> makeFileListModel() {
    auto model = std::make_unique<QStandardItemModel>(0, kFileListColumnCount);
    for (int column = 0; column < kFileListColumnCount; ++column) {
        const FileListColumn& columnInfo = fileListColumns()[column];
        auto* heading = new QStandardItem(QString::fromLatin1(columnInfo.heading));
        heading->setTextAlignment(columnInfo.alignment | Qt::AlignVCenter);
        model->setHorizontalHeaderItem(column, heading);
    }
    return model;
}

void appendFileListRow(QStandardItemModel& model, const QStringList& cells) {
    QList<QStandardItem*> row;
    for (int column = 0; column < kFileListColumnCount; ++column) {
        auto* cell = new QStandardItem(column < cells.size() ? cells[column] : QString());
        cell->setTextAlignment(fileListColumns()[column].alignment | Qt::AlignVCenter);
        cell->setEditable(false);
        row.append(cell);
    }
    model.appendRow(row);
}

}  // namespace velmora::ui

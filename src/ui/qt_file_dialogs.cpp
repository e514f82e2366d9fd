#include "ui/qt_file_dialogs.h"

#include <QFileDialog>

#include "ui/qt_text.h"

namespace velmora::ui {
namespace {

QFileDialog::FileMode fileMode(const app::FileDialogRequest& request) {
    if (!request.open) {
        return QFileDialog::AnyFile;
    }
    if (request.flags & app::kAllowMultiSelect) {
        return QFileDialog::ExistingFiles;
    }
    return (request.flags & app::kFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile;
}

}  // namespace

QString qtNameFilter(const app::FileFilter& filter) {
    QString text = fromUtf8(filter.description);
    const QString listed = QLatin1Char('(') + fromUtf8(filter.patterns) + QLatin1Char(')');
    if (text.endsWith(listed)) {
        text.chop(listed.size());
        text = text.trimmed();
    }
    QString patterns = fromUtf8(filter.patterns);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    return text + QStringLiteral(" (") + patterns + QLatin1Char(')');
}

QtFileDialogs::QtFileDialogs(QWidget* owner) : owner_(owner) {}

app::FileDialogResult QtFileDialogs::showFileDialog(const app::FileDialogRequest& request) {
    QFileDialog dialog(owner_, request.open ? QFileDialog::tr("Open") : QFileDialog::tr("Save As"),
                       decodedPath(request.initialFolder));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(fileMode(request));
    QStringList filters;
    for (const app::FileFilter& filter : request.filters) {
        filters.append(qtNameFilter(filter));
    }
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.front());
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(decodedPath(request.fileName));
    }
    if (!request.defaultExtension.empty()) {
        QString suffix = fromUtf8(request.defaultExtension);
        dialog.setDefaultSuffix(suffix.startsWith(QLatin1Char('.')) ? suffix.mid(1) : suffix);
    }
    if (!request.open && !(request.flags & app::kOverwritePrompt)) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {app::FileDialogResult::Outcome::Cancelled, {}};
    }
    app::FileDialogResult result{app::FileDialogResult::Outcome::Chosen, {}};
    for (const QString& file : dialog.selectedFiles()) {
        result.files.push_back(encodedPath(file));
    }
    return result;
}

std::optional<std::string> QtFileDialogs::showFolderBrowser(std::string_view title,
                                                            std::string_view initialFolder) {
    QFileDialog dialog(owner_, fromUtf8(title), decodedPath(initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return encodedPath(dialog.selectedFiles().front());
}

}  // namespace velmora::ui

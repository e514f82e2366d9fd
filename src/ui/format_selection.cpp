#include "ui/format_selection.h"

#include "ui/color_combo_box.h"
#include "ui/format_combo_items.h"

namespace velmora::ui {

namespace {

constexpr int kCustomizeIndex = 0;
constexpr int kFirstChoiceIndex = 1;

}  // namespace

FormatSelection::FormatSelection(ColorComboBox& combo, settings::Settings& settings,
                                 const catalogue::FormatCatalogue& catalogue,
                                 std::vector<settings::CustomFormatGroup>& groups)
    : combo_(combo), settings_(settings), catalogue_(catalogue), groups_(groups) {}

void FormatSelection::fillFormatCombo() {
    combo_.clear();
    addCustomizeItem(combo_);
    refreshGroupItems();
    appendFormatItems(combo_, catalogueChoices(catalogue_));
    combo_.setCurrentIndex(combo_.findFormatId(settings_.outputFormatId));
    if (combo_.currentIndex() <= kCustomizeIndex) {
        combo_.setCurrentIndex(kFirstChoiceIndex);
        onFormatSelected();
    }
}

void FormatSelection::refreshGroupItems() {
    std::vector<std::string> names;
    groupFormats_.clear();
    for (std::size_t position = 0; position < groups_.size(); ++position) {
        names.push_back(groups_[position].name);
        groupFormats_.push_back(std::make_unique<catalogue::OutputFormat>(
            settings::groupFormatEntry(groups_[position], position)));
    }
    replaceGroupItems(combo_, names);
    const int saved = combo_.findFormatId(settings_.outputFormatId);
    if (saved >= 0 &&
        combo_.category(saved) == static_cast<int>(catalogue::FormatCategory::CustomGroup)) {
        combo_.setCurrentIndex(saved);
    }
}

void FormatSelection::onFormatSelected() {
    const int index = combo_.currentIndex();
    if (index < 0) {
        settings_.outputFormatId = catalogue::kMp3FormatId;
        return;
    }
    if (index != kCustomizeIndex) {
        settings_.outputFormatId = combo_.formatId(index);
        return;
    }
    // Formats are customised in a dialog of their own; until then the choice
    // stays what it was.
    chooseSavedFormat();
}

void FormatSelection::chooseSavedFormat() {
    const int saved = combo_.findFormatId(settings_.outputFormatId);
    if (saved > kCustomizeIndex) {
        combo_.setCurrentIndex(saved);
        return;
    }
    // -1 when the list holds nothing else, which chooses the fallback format.
    combo_.setCurrentIndex(combo_.count() > kFirstChoiceIndex ? kFirstChoiceIndex : -1);
    onFormatSelected();
}

catalogue::OutputFormat* FormatSelection::selectedFormat() const {
    const int index = combo_.currentIndex();
    if (index <= kCustomizeIndex) {
        return nullptr;
    }
    const int id = combo_.formatId(index);
    if (combo_.category(index) == static_cast<int>(catalogue::FormatCategory::CustomGroup)) {
        const auto position = static_cast<std::size_t>(id - catalogue::kFirstCustomGroupId);
        return position < groupFormats_.size() ? groupFormats_[position].get() : nullptr;
    }
    return catalogue::findFormat(catalogue_, id);
}

}  // namespace velmora::ui

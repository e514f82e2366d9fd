#pragma once

#include <memory>
#include <vector>

#include "catalogue/format_catalogue.h"
#include "settings/custom_format_group.h"
#include "settings/settings.h"

namespace velmora::ui {

class ColorComboBox;

// The output format list of the main window and the choice it stands for:
// the settings' outputFormatId is always the chosen entry's id (a catalogue
// format or a custom group). It owns the pseudo-formats of the groups'
// entries. The combo box, the settings, the catalogue and the groups must
// outlive it.
class FormatSelection {
  public:
    FormatSelection(ColorComboBox& combo, settings::Settings& settings,
                    const catalogue::FormatCatalogue& catalogue,
                    std::vector<settings::CustomFormatGroup>& groups);

    // Fills the list: "Customize Output Formats", the groups, the catalogue's
    // formats; chooses the entry of outputFormatId, or the first entry after
    // "Customize Output Formats" when there is none.
    void fillFormatCombo();

    // Replaces the groups' entries after the groups changed and chooses the
    // entry of outputFormatId again where it is a group's.
    void refreshGroupItems();

    // The user chose an entry. "Customize Output Formats" is no format: the
    // list goes back to the format chosen before.
    void onFormatSelected();

    // The chosen format: a catalogue record, or a group's pseudo-format
    // (category CustomGroup, pointing to its group); null when none is chosen.
    catalogue::OutputFormat* selectedFormat() const;

  private:
    void chooseSavedFormat();

    ColorComboBox& combo_;
    settings::Settings& settings_;
    const catalogue::FormatCatalogue& catalogue_;
    std::vector<settings::CustomFormatGroup>& groups_;
    std::vector<std::unique_ptr<catalogue::OutputFormat>> groupFormats_;
};

}  // namespace velmora::ui

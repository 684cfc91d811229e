/*
 * Turns the shared information rows, keyboard shortcuts included, into entries for QML.
 */
#include "profile_view_model.h"

#include "features/settings/settings_rows.h"

namespace kav {

QVariantList ProfileViewModel::policyRows() const { return rowsForView(kav::informationRows()); }

}  // namespace kav

#include "moc_profile_view_model.cpp"

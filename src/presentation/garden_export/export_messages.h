// An export's message as the app's floating message.
#pragma once

#include "services/export/export_screen.h"

namespace hortana::presentation {

void showExportMessage(services::ScreenMessage message);

} // namespace hortana::presentation

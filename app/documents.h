// Connects the tasks that produce documents to the document host: the shift end's cash-up
// report and the client dialogs' invoice, receipt and account report.
#pragma once

namespace credora::app {

// Installed once at start-up; until then those tasks produce no document.
void InstallDocuments();

}  // namespace credora::app

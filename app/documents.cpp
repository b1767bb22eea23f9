#include "app/documents.h"

#include "documents/host/document_host.h"
#include "documents/host/report_documents.h"
#include "tasks/client_documents.h"
#include "tasks/shift.h"

namespace credora::app {

void InstallDocuments() {
  SetCashUpDocument(ShowCashUpReport);
  SetClientDocumentHost([](platform::Dialog& owner, ClientDocument,
                           const DocumentBuilder& builder) { ShowDocument(owner, builder); });
}

}  // namespace credora::app

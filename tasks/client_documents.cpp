#include "tasks/client_documents.h"

namespace credora {
namespace {

ClientDocumentHost& HostSlot() {
  static ClientDocumentHost host;
  return host;
}

void Show(platform::Dialog& owner, ClientDocument which, const DocumentBuilder& builder) {
  if (const ClientDocumentHost& host = HostSlot()) host(owner, which, builder);
}

}  // namespace

void SetClientDocumentHost(ClientDocumentHost host) {
  HostSlot() = std::move(host);
}

void ShowLoanInvoice(platform::Dialog& owner, const DocumentBuilder& builder) {
  Show(owner, ClientDocument::LoanInvoice, builder);
}

void ShowPaymentReceipt(platform::Dialog& owner, const DocumentBuilder& builder) {
  Show(owner, ClientDocument::PaymentReceipt, builder);
}

void ShowAccountReport(platform::Dialog& owner, const DocumentBuilder& builder) {
  Show(owner, ClientDocument::AccountReport, builder);
}

}  // namespace credora

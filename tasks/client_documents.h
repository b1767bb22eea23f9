// The documents of the client dialogs: the loan invoice after a posted loan, the receipt after
// a posted payment and the account detail report of a chosen client. A dialog hands its
// document over at exactly one of the calls below, with everything the document prints bound
// into the builder, and closes when the call returns.
#pragma once

#include <functional>

#include "documents/document_builder.h"
#include "platform/dialog.h"

namespace credora {

enum class ClientDocument { LoanInvoice, PaymentReceipt, AccountReport };

// Runs `builder` in the document host owned by `owner` and shows the preview until the user
// confirms that printing is complete. Until a host is installed, nothing is shown.
using ClientDocumentHost = std::function<void(platform::Dialog& owner, ClientDocument which,
                                              const DocumentBuilder& builder)>;
void SetClientDocumentHost(ClientDocumentHost host);

void ShowLoanInvoice(platform::Dialog& owner, const DocumentBuilder& builder);
void ShowPaymentReceipt(platform::Dialog& owner, const DocumentBuilder& builder);
void ShowAccountReport(platform::Dialog& owner, const DocumentBuilder& builder);

}  // namespace credora

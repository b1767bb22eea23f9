#include "documents/host/document_host.h"

#include <QDialog>
#include <cstdint>

#include "documents/document_progress.h"
#include "documents/host/rich_text_sink.h"
#include "documents/text_formats.h"
#include "platform/message_box.h"
#include "platform/progress_window.h"
#include "platform/rich_text.h"
#include "preview/print_preview.h"
#include "resources/document_host_template.h"

namespace credora {
namespace {

using platform::Dialog;
using resources::document_host::kDocumentControl;

// The part of the progress bar that building fills; paginating fills the rest.
constexpr double kBuildShare = 0.7;

// What a builder reports goes to the progress window.
class BuildProgress : public DocumentProgress {
 public:
  explicit BuildProgress(platform::ProgressWindow& window) : window_(window) {}
  bool report(std::uint64_t done, std::uint64_t total) override {
    return window_.step(done, total);
  }

 private:
  platform::ProgressWindow& window_;
};

class DocumentHostProc : public platform::DialogProc {
 public:
  explicit DocumentHostProc(const DocumentBuilder& builder) : builder_(builder) {}

  // All of the host's work happens here, so the dialog closes before it could be shown.
  void init(Dialog& dialog) override {
    platform::RichText* control = dialog.richText(kDocumentControl);
    if (control == nullptr) return dialog.close();
    RichTextSink sink(*control);
    // The builders write into the current document; the scope hands the slot back when the
    // host closes, so no later call can reach this control after it is gone.
    CurrentDocumentScope current(sink);

    // A long document shows its progress from the first line written to the first page shown;
    // Cancel anywhere on the way closes the host as if nothing had been asked.
    platform::ProgressWindow progress(dialog.window(), preview::kPreviewCaption,
                                      preview::kDocumentPrepare);
    progress.stage(0, kBuildShare);
    {
      BuildProgress reporting(progress);
      CurrentProgressScope scope(reporting);
      PrepareDocumentControl(*control);
      if (builder_) builder_();
    }
    if (progress.cancelled()) return dialog.close();
    progress.stage(kBuildShare, 1);

    // The preview only reads the text, so each showing shows the same document. Later
    // showings time their own pagination.
    platform::ProgressWindow* pagination = &progress;
    do {
      if (!preview::PrintPreview(dialog.window(), *control, pagination)) return dialog.close();
      pagination = nullptr;
    } while (
        !platform::Ask(dialog, kLastChancePrompt, platform::kMbYesNo | platform::kMbIconQuestion));
    dialog.close();
  }

 private:
  const DocumentBuilder& builder_;
};

}  // namespace

void PrepareDocumentControl(platform::RichText& control) {
  // The template gives the item a text of its own; a document never starts with it. No text
  // limit is set: the control keeps text of any length, so a long statement is never cut.
  control.setSelection(0, -1);
  control.replaceSelection("");
  control.setTabStops(kHostTabStops);
  control.setModified(false);
  control.setSelection(0, -1);
}

void ShowDocument(Dialog& owner, const DocumentBuilder& builder) {
  DocumentHostProc proc(builder);
  platform::RunModal(resources::document_host::Template(), proc, &owner);
}

}  // namespace credora

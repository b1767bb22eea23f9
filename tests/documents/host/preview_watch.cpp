/*
 * Records what each preview showing held and where it sat, for the host tests to inspect. Each
 * expected showing queues a window script on the scripted user. That script reads the text, runs
 * and tab stops from the host's current RichTextSink, the preview's page count and the owner
 * chain, then closes the window so the host goes on to its last-chance question. The other helpers
 * queue and count that question's answers and name format runs.
 */
#include "preview_watch.h"

#include <gtest/gtest.h>

#include <QDialog>

#include "documents/host/document_host.h"
#include "documents/host/rich_text_sink.h"
#include "documents/recording_sink.h"
#include "platform/message_box.h"
#include "preview/preview_state.h"
#include "preview/print_preview.h"

namespace credora::host_test {

// Queues one handler per expected showing. A showing with no queued handler, or a handler left
// unused, is left for the scripted user's own checks to report.
void PreviewWatch::expect(int count, std::function<void(const Showing&)> inspect) {
  for (int i = 0; i < count; ++i) {
    user_.onWindow(preview::kPreviewWindowKey, [this, inspect](QDialog& window) {
      Showing showing;
      // Read before the window closes, while the host's sink is still the current document.
      auto* sink = dynamic_cast<RichTextSink*>(CurrentDocument());
      EXPECT_NE(sink, nullptr) << "the preview opened outside a document host";
      if (sink) {
        showing.text = sink->control().text();
        showing.runs = sink->control().formatRuns();
        showing.tabStops = sink->control().tabStops();
      }
      showing.pages = preview::State().pagination.pageCount;
      if (QWidget* owner = window.parentWidget()) {
        showing.ownerName = owner->objectName().toStdString();
        showing.ownerCaption = owner->windowTitle().toStdString();
        showing.ownerVisible = owner->isVisible();
        showing.ownerStaysOnTop = owner->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (QWidget* ownersOwner = owner->parentWidget()) {
          showing.ownersOwnerName = ownersOwner->objectName().toStdString();
        }
      }
      showings_.push_back(showing);
      if (inspect) inspect(showings_.back());
      // Closing the preview lets the host continue to the last-chance question.
      window.close();
    });
  }
}

// For example, noes = 2 queues No, No, Yes, which gives three showings and three questions.
void AnswerLastChance(platform::ScriptedUser& user, int noes) {
  for (int i = 0; i < noes; ++i) user.answer(platform::kAnswerNo);
  user.answer(platform::kAnswerYes);
}

int LastChancePrompts(const platform::ScriptedUser& user) {
  int prompts = 0;
  for (const platform::RecordedMessage& message : user.messages()) {
    if (message.text != kLastChancePrompt) continue;
    ++prompts;
    EXPECT_EQ(message.caption, "Event notification");
    EXPECT_EQ(message.style, platform::kMbYesNo | platform::kMbIconQuestion);
  }
  return prompts;
}

std::vector<std::pair<std::string, std::string>> NamedRuns(
    const std::vector<platform::CharFormatRun>& runs) {
  std::vector<std::pair<std::string, std::string>> named;
  for (const platform::CharFormatRun& run : runs) {
    // Runs whose character format maps to no document format are named "unknown" rather than
    // dropped.
    TextFormat format{};
    named.emplace_back(run.text,
                       DocumentFormatOf(run.format, format) ? FormatName(format) : "unknown");
  }
  return named;
}

}  // namespace credora::host_test

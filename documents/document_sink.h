// Where a document is composed: three formats, 8-bit text appended at the end, and the tab
// stops. The builders write through the free functions below into the one current document,
// so the same builder fills the rich text control on screen or a recording in a test.
#pragma once

#include <string_view>

namespace credora {

enum class TextFormat { Title, Heading, Body };

class DocumentSink {
 public:
  virtual ~DocumentSink() = default;
  // Text appended from now on takes this format, up to the next setFormat.
  virtual void setFormat(TextFormat format) = 0;
  // Appends 8-bit text at the end of the document.
  virtual void appendText(std::string_view text) = 0;
  // Replaces the tab stops by the default ones (one every 32 dialog units).
  virtual void resetTabStops() = 0;
};

// The process-wide current document. Only one document is composed at a time; the host that
// composes it sets the slot before running a builder. nullptr leaves the operations idle.
void SetCurrentDocument(DocumentSink* sink);
DocumentSink* CurrentDocument();

// The operations a builder uses, acting on the current document.
void SetFormat(TextFormat format);
// The text ends at its first zero byte, as every text of the records does.
void AppendText(std::string_view text);
void ResetTabStops();

// Makes `sink` the current document for one scope and restores the previous one after it.
class CurrentDocumentScope {
 public:
  explicit CurrentDocumentScope(DocumentSink& sink);
  ~CurrentDocumentScope();
  CurrentDocumentScope(const CurrentDocumentScope&) = delete;
  CurrentDocumentScope& operator=(const CurrentDocumentScope&) = delete;

 private:
  DocumentSink* previous_;
};

}  // namespace credora

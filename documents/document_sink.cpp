#include "documents/document_sink.h"

#include <cstring>

namespace credora {
namespace {

DocumentSink* current = nullptr;

}  // namespace

void SetCurrentDocument(DocumentSink* sink) {
  current = sink;
}

DocumentSink* CurrentDocument() {
  return current;
}

void SetFormat(TextFormat format) {
  if (current) current->setFormat(format);
}

void AppendText(std::string_view text) {
  if (!current || text.empty()) return;
  if (const void* zero = std::memchr(text.data(), 0, text.size())) {
    text = text.substr(0, static_cast<const char*>(zero) - text.data());
  }
  if (!text.empty()) current->appendText(text);
}

void ResetTabStops() {
  if (current) current->resetTabStops();
}

CurrentDocumentScope::CurrentDocumentScope(DocumentSink& sink) : previous_(CurrentDocument()) {
  SetCurrentDocument(&sink);
}

CurrentDocumentScope::~CurrentDocumentScope() {
  SetCurrentDocument(previous_);
}

}  // namespace credora

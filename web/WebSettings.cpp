// WebSettings.cpp — see WebSettings.h.
#include "web/WebSettings.h"

#include <emscripten.h>

namespace pellowin::web {
namespace {

// page.js owns the copy to IndexedDB and its bookkeeping.
// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_store_folder, (), {
    if (Module['pellowinStoreFolder']) Module['pellowinStoreFolder']();
});
// clang-format on

}  // namespace

WebSettings::WebSettings(std::unique_ptr<engine::Settings> inner) : inner_(std::move(inner)) {}

bool WebSettings::getBool(const std::string& key, bool def) { return inner_->getBool(key, def); }
int WebSettings::getInt(const std::string& key, int def) { return inner_->getInt(key, def); }
float WebSettings::getFloat(const std::string& key, float def) {
    return inner_->getFloat(key, def);
}
std::string WebSettings::getString(const std::string& key, const std::string& def) {
    return inner_->getString(key, def);
}
engine::BoundedText WebSettings::getStringWithin(const std::string& key, size_t maxBytes) {
    return inner_->getStringWithin(key, maxBytes);
}
void WebSettings::setBool(const std::string& key, bool value) { inner_->setBool(key, value); }
void WebSettings::setInt(const std::string& key, int value) { inner_->setInt(key, value); }
void WebSettings::setFloat(const std::string& key, float value) { inner_->setFloat(key, value); }
void WebSettings::setString(const std::string& key, const std::string& value) {
    inner_->setString(key, value);
}

void WebSettings::flush() {
    inner_->flush();
    if (batches_ == 0) pellowin_store_folder();
}

void WebSettings::beginBatch() {
    ++batches_;
    inner_->beginBatch();
}

void WebSettings::endBatch() {
    inner_->endBatch();
    if (batches_ > 0 && --batches_ == 0) pellowin_store_folder();
}

}  // namespace pellowin::web

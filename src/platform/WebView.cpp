#include "platform/WebView.h"

namespace platform {

namespace {

// Counts live views only; every view ends with its owner, so the count returns to 0 by itself.
std::size_t& Open() {
    static std::size_t open = 0;
    return open;
}

}  // namespace

WebView::WebView() {
    ++Open();
}

WebView::~WebView() {
    --Open();
}

void WebView::LoadURL(const std::string& url) {
    if (!history_.empty()) {
        history_.resize(current_ + 1);
    }
    history_.push_back(url);
    current_ = history_.size() - 1;
}

void WebView::SetMargins(int left, int top, int right, int bottom) {
    margins_ = {left, top, right, bottom};
}

void WebView::GoBack() {
    if (CanGoBack()) {
        --current_;
    }
}

std::string WebView::Url() const {
    return history_.empty() ? std::string() : history_[current_];
}

std::size_t WebView::OpenCount() {
    return Open();
}

}  // namespace platform

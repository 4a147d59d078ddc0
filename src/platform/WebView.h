#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

/// The in-app web view laid over the game inside margins. Headless: nothing is rendered; it
/// keeps what it would show (the page history, the current page, visibility and margins) so a
/// screen can be checked. `FollowLink` is the player following a link on the shown page.
/// Destroying it closes the view.
class WebView {
public:
    struct Margins {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };

    WebView();
    ~WebView();
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;

    /// Opens a page; pages after the current one are forgotten.
    void LoadURL(const std::string& url);
    void SetVisibility(bool visible) { visible_ = visible; }
    bool Visible() const { return visible_; }
    void SetMargins(int left, int top, int right, int bottom);
    const Margins& CurrentMargins() const { return margins_; }
    bool CanGoBack() const { return current_ > 0; }
    void GoBack();
    /// The shown page; empty before the first load.
    std::string Url() const;
    const std::vector<std::string>& History() const { return history_; }
    /// A link followed on the shown page (the player's tap).
    void FollowLink(const std::string& url) { LoadURL(url); }

    /// Web views open in the process now.
    static std::size_t OpenCount();

private:
    std::vector<std::string> history_;
    std::size_t current_ = 0;
    bool visible_ = false;
    Margins margins_;
};

}  // namespace platform

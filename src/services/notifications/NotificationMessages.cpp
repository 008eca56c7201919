/*
 * Holds the built-in English reminder texts and writes a title and body into each message of the
 * settings. English locales take the texts straight from the arrays; other locales look them up in
 * the string table, with the built-in text as the fallback.
 */
#include "services/notifications/NotificationMessages.h"

namespace services {
namespace {

constexpr const char* kStringTable = "notifications";

// Entry k belongs with entry k of the bodies and with table keys numbered k + 1, so reordering
// here has to be matched in both places.
constexpr const char* kTitles[kBuiltInMessages] = {
    "🥇Time to beat  the world record!🥇",
    "Just want 👉you👈 to know...",
    "Need a distraction?😌",
    "🙌Count your blessings🙌",
    "☀☀How's your day?☀",
    "😥😦😥Tough day, huh?😥😦😥",
    "Do you have your own slingshot?🤔🤔🤔",
    "🤯Did you know?🤯",
    "It's time to dominate the area! 👊👊👊",
    "Heroes aren't 👶born👶 – heroes are 🏋️♂️made🏋️♂️",
    "😍😍😍90% of players like the next level😍😍😍",
    "💔💔💔Seriously?",
};

constexpr const char* kBodies[kBuiltInMessages] = {
    "🤩🤩We're counting on you🤩🤩",
    "💗💗💗You are really good at this game!💗💗💗",
    "😽A couple of levels wouldn't hurt😽",
    "📈📈And levels! You have a lot to get through ;)📈📈",
    "A round of Slingshot makes any day better!🎯",
    "💓💓A couple of levels could help!💓💓",
    "🤯🤯🤯Now you do!🤯🤯🤯",
    "A slingshot helped to defeat 💪👊Goliath👊💪",
    "👿Enemies are getting💪stronger💪 – demolish their city🏢!",
    "Show your enemies who you are!😈😈😈️",
    "⁉⁉Come and find out why!⁉⁉",
    "🤬🤬Are you cheating?🤬🤬",
};

// The table key of message k: "{0} {1}" of the word and k + 1.
std::string Key(const char* word, int k) {
  return std::string(word) + " " + std::to_string(k + 1);
}

}  // namespace

// Outside 0 to 11 the result is an empty string, never null.
const char* BuiltInTitle(int k) {
  return k >= 0 && k < kBuiltInMessages ? kTitles[k] : "";
}
const char* BuiltInBody(int k) {
  return k >= 0 && k < kBuiltInMessages ? kBodies[k] : "";
}

void PrepareMessages(NotificationsSettings& settings, const Locale& locale) {
  // Matches the display name, not the code: a name such as "English (United Kingdom) (en-GB)"
  // doesn't contain the text and goes through the table.
  const bool english = locale.Name.find("English (en)") != std::string::npos;
  // Existing titles and bodies are overwritten. In English, a thirteenth message would have k = 12
  // and end up with empty texts.
  for (int k = 0; k < static_cast<int>(settings.messages.size()); ++k) {
    NotificationContent& message = settings.messages[static_cast<std::size_t>(k)];
    if (english) {
      message.title = BuiltInTitle(k);
      message.body = BuiltInBody(k);
    } else {
      message.title =
          Localization::GetLocalizedString(kStringTable, Key("title", k), BuiltInTitle(k));
      message.body = Localization::GetLocalizedString(kStringTable, Key("body", k), BuiltInBody(k));
    }
  }
}

}  // namespace services

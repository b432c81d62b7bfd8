#pragma once

// The user's choice of language: follow the system, German or English. The raw value is the
// persisted form (settings key "language").
#include <QString>

#include <array>
#include <optional>

enum class Language { automatic, german, english };

// Every case, in the order of the language picker.
inline constexpr std::array<Language, 3> allLanguages = {Language::automatic, Language::german,
                                                         Language::english};

// "automatic", "german", "english".
QString rawValue(Language language);
// The case whose raw value is exactly `text`, or none.
std::optional<Language> languageFromRawValue(const QString& text);

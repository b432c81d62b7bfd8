#pragma once

// Where the calculator window was and whether it stays above other windows, kept in the
// settings store under "windowPosition" (the top-left corner, a point) and "alwaysOnTop".
//
//     WindowSettings& window = WindowSettings::shared();
//     if (const std::optional<QPoint> at = window.position()) { ... }
//     window.setAlwaysOnTop(true);          // stored at once, alwaysOnTopChanged follows
//
// A stored position that is not a point reads as none; "alwaysOnTop" counts only when it holds
// a boolean (off otherwise).
#include <QObject>
#include <QPoint>

#include <memory>
#include <optional>

class QSettings;

class WindowSettings : public QObject {
    Q_OBJECT

public:
    static WindowSettings& shared();

    explicit WindowSettings(std::unique_ptr<QSettings> store, QObject* parent = nullptr);
    ~WindowSettings() override;

    std::optional<QPoint> position() const { return position_; }
    void setPosition(QPoint topLeft);

    bool alwaysOnTop() const { return alwaysOnTop_; }
    void setAlwaysOnTop(bool onTop);

    static constexpr const char* positionKey = "windowPosition";
    static constexpr const char* alwaysOnTopKey = "alwaysOnTop";

signals:
    void alwaysOnTopChanged(bool onTop);

private:
    std::unique_ptr<QSettings> store_;
    std::optional<QPoint> position_;
    bool alwaysOnTop_ = false;
};

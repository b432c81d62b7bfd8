#pragma once

// The optional click of a calculator key going down: off by default, kept in the settings store
// under "keyClick". The sound is our own, made here: 12 ms of a 3.2 kHz tone under a fast
// decay, 44.1 kHz 16-bit mono, handed to QSoundEffect (which keeps it loaded for low latency)
// through a temporary file that lives as long as the process.
//
//     KeyClick& click = KeyClick::shared();
//     click.setEnabled(true);   // stored at once
//     click.play();             // nothing while disabled
//
// Nothing of Qt Multimedia is touched until the click is enabled and prepared or played, so a
// machine without sound (or a test) never opens an audio device.
#include <QByteArray>
#include <QObject>

#include <memory>

class QSettings;
class QSoundEffect;
class QTemporaryFile;

class KeyClick : public QObject {
    Q_OBJECT

public:
    static KeyClick& shared();

    explicit KeyClick(std::unique_ptr<QSettings> store, QObject* parent = nullptr);
    ~KeyClick() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Plays the click when enabled; true when it was started.
    bool play();
    // Loads the sound now, when enabled, so that the first click is as quick as the others.
    void prepare();
    // How many times play() started the click.
    int played() const { return played_; }

    // The sound as a complete WAV file.
    static QByteArray wave();

    static constexpr const char* enabledKey = "keyClick";
    static constexpr int sampleRate = 44100;
    static constexpr int milliseconds = 12;

signals:
    void enabledChanged(bool enabled);

private:
    std::unique_ptr<QSettings> store_;
    bool enabled_ = false;
    int played_ = 0;
    std::unique_ptr<QTemporaryFile> file_;
    QSoundEffect* effect_ = nullptr;
};

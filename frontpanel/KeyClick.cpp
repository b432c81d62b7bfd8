/*
 * Builds a short decaying tone as a WAV file in memory and plays it through a sound effect when
 * the stored switch is on. Enabling or the first play() leads to prepare(), which writes the bytes
 * to a temporary file and loads the effect from it; later calls reuse that effect. Turning the
 * switch off leaves the effect loaded and only makes play() return early.
 */
#include "KeyClick.h"

#include "SettingsStore.h"

#include <QDir>
#include <QSoundEffect>
#include <QTemporaryFile>
#include <QUrl>
#include <QtEndian>

#include <cmath>
#include <numbers>

namespace {

void append32(QByteArray& bytes, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 4);
}

void append16(QByteArray& bytes, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 2);
}

} // namespace

KeyClick& KeyClick::shared() {
    static KeyClick* instance = new KeyClick(SettingsStore::open());
    return *instance;
}

KeyClick::KeyClick(std::unique_ptr<QSettings> store, QObject* parent)
    : QObject(parent), store_(std::move(store)) {
    enabled_ = SettingsStore::boolean(*store_, enabledKey, false);
}

KeyClick::~KeyClick() = default;

void KeyClick::setEnabled(bool enabled) {
    const bool changed = enabled != enabled_;
    enabled_ = enabled;
    store_->setValue(enabledKey, enabled);
    store_->sync();
    if (changed) {
        prepare();
        emit enabledChanged(enabled);
    }
}

void KeyClick::prepare() {
    if (!enabled_ || effect_ != nullptr) {
        return;
    }
    file_ =
        std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("orvane-click-XXXXXX.wav")));
    // The effect opens the file by name, so buffered bytes must be flushed first. After a failure
    // effect_ stays null, and the next prepare() or play() tries again.
    if (!file_->open() || file_->write(wave()) < 0 || !file_->flush()) {
        file_.reset();
        return;
    }
    effect_ = new QSoundEffect(this);
    effect_->setSource(QUrl::fromLocalFile(file_->fileName()));
    effect_->setVolume(0.5);
}

bool KeyClick::play() {
    if (!enabled_) {
        return false;
    }
    prepare();
    if (effect_ == nullptr) {
        return false;
    }
    effect_->play();
    ++played_;
    return true;
}

QByteArray KeyClick::wave() {
    // Integer division drops the fraction: 44100 * 12 / 1000 gives 529 samples, so 1058 data
    // bytes.
    const int samples = sampleRate * milliseconds / 1000;
    QByteArray data;
    data.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / sampleRate;
        // By the last sample, at about 12 ms, the envelope is below 0.001, so the sound ends
        // without an audible step.
        const double envelope = std::exp(-t * 600.0);
        const double value = envelope * std::sin(2 * std::numbers::pi * 3200.0 * t);
        // The peak of 20000 stays inside the signed 16-bit limit of 32767.
        append16(data, quint16(qint16(std::lround(value * 20000))));
    }
    QByteArray bytes("RIFF");
    // The RIFF size leaves out its own 8 leading bytes: 36 + 1058 = 1094 for a file of 1102 bytes.
    append32(bytes, quint32(36 + data.size()));
    bytes.append("WAVEfmt ");
    append32(bytes, 16);
    append16(bytes, 1); // PCM
    append16(bytes, 1); // mono
    append32(bytes, sampleRate);
    append32(bytes, sampleRate * 2);
    append16(bytes, 2);
    append16(bytes, 16);
    bytes.append("data");
    append32(bytes, quint32(data.size()));
    return bytes + data;
}

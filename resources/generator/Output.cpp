/*
 * Writes generated resource files beneath a root folder. Every writer goes through File, which
 * creates the parent folders before handing back the full path. InstalledPath resolves the same
 * relative names against a second root, which falls back to the output root when that second root
 * is empty. EncodeWav16 builds a mono 16-bit PCM WAV in memory for Wav to write in one step.
 */
#include "Output.h"

#include "pictures/PictureIO.h"
#include "platform/Errors.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {
QString WithSlash(QString folder) {
    // root_ is joined to relative names by plain concatenation, so it must end in "/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

OutputFolder::OutputFolder(QString root, QString installedRoot)
    : root_(WithSlash(std::move(root))),
      installedRoot_(installedRoot.isEmpty() ? root_ : WithSlash(std::move(installedRoot))) {}

QString OutputFolder::File(const QString& relative) const {
    const QString path = root_ + relative;
    // For example, "img/a.png" under "/out/" creates "/out/img" first, so the helpers below can
    // open the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString OutputFolder::InstalledPath(const QString& relative) const {
    // cleanPath folds "." and ".." segments, so "x/../y.png" becomes "<installed root>/y.png".
    return QDir::cleanPath(QDir(installedRoot_).absoluteFilePath(relative));
}

void OutputFolder::Jpeg(const QString& relative, const QImage& image, int quality) const {
    SaveJpeg(image, File(relative), quality);
}

void OutputFolder::Bmp(const QString& relative, const QImage& image) const {
    SaveBmp24(image, File(relative));
}

void OutputFolder::Png(const QString& relative, const QImage& image) const {
    const QString path = File(relative);
    // A failed save is raised as IoError.
    if (!image.save(path, "PNG"))
        throw IoError(QStringLiteral("Cannot write %1").arg(path));
}

void OutputFolder::Lines(const QString& relative, const QStringList& lines) const {
    WriteLines(File(relative), lines);
}

void OutputFolder::Wav(const QString& relative, const std::vector<float>& samples,
                       int sampleRate) const {
    WriteFileAtomic(File(relative), EncodeWav16(samples, sampleRate));
}

namespace {

void PutU32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void PutU16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

} // namespace

// The header is 44 bytes and the RIFF size counts everything after its own field: for 1000
// samples, the data is 2000 bytes, the RIFF size is 2036 and the whole array is 2044 bytes.
QByteArray EncodeWav16(const std::vector<float>& samples, int sampleRate) {
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF");
    PutU32(out, 36 + dataBytes);
    out.append("WAVE");
    out.append("fmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, quint32(sampleRate));
    // Byte rate is sampleRate times the 2-byte block of one mono 16-bit sample, e.g. 44100 gives
    // 88200.
    PutU32(out, quint32(sampleRate * 2)); // bytes per second
    PutU16(out, 2);                       // block align
    PutU16(out, 16);                      // bits per sample
    out.append("data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamping keeps the product within qint16: 1.0 gives 32767, -1.0 gives -32767, and 1.5 is
        // cut to 1.0 first.
        const float clipped = std::clamp(s, -1.0f, 1.0f);
        // Going through qint16 keeps the two's-complement bits of negative samples when they are
        // stored as unsigned.
        PutU16(out, quint16(qint16(std::lround(clipped * 32767.0f))));
    }
    return out;
}

// Decoding JPEGs through libjpeg's own interface, which reads the file a piece at a time: a large
// photograph's file is never held whole beside the decoder's buffers.
#include "pictures/PictureFormats.h"
#include "pictures/PictureIO.h"

#include <QBuffer>
#include <QtEndian>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <memory>

#include <jpeglib.h>
// jerror.h's macros use jpeglib.h's types.
#include <jerror.h>

namespace {

// QImage::Format_RGB32 holds 0xffRRGGBB words: B, G, R, X in memory on little-endian machines.
constexpr J_COLOR_SPACE RGB32Pixels = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRX : JCS_EXT_XRGB;
constexpr int ReadBlock = 64 * 1024;
constexpr int App1 = JPEG_APP0 + 1;

// libjpeg's messages: an error ends the decode through Jump, a warning that data is missing marks
// the picture damaged.
struct Messages {
    jpeg_error_mgr Manager{};
    std::jmp_buf Jump{};
    char Text[JMSG_LENGTH_MAX] = {};
    bool Damaged = false;
    bool TooComplex = false;
};

// Called by libjpeg as it works: a picture of more scans than any camera writes is given up at
// once instead of being decoded for minutes.
struct ScanWatch {
    jpeg_progress_mgr Manager{};
    Messages* Owner = nullptr;
};

void OnProgress(j_common_ptr info) {
    const auto* decoder = reinterpret_cast<j_decompress_ptr>(info);
    if (decoder->input_scan_number <= MaxJpegScans)
        return;
    auto* watch = reinterpret_cast<ScanWatch*>(info->progress);
    watch->Owner->TooComplex = true;
    std::longjmp(watch->Owner->Jump, 1);
}

// The decoder's memory for the coefficients of the whole picture, which a picture of several
// scans keeps whatever the output's scale.
qint64 WholePictureCoefficientBytes(j_decompress_ptr info) {
    if (!jpeg_has_multiple_scans(info))
        return 0;
    qint64 bytes = 0;
    for (int c = 0; c < info->num_components; ++c)
        bytes += qint64(info->comp_info[c].width_in_blocks) * info->comp_info[c].height_in_blocks *
                 DCTSIZE2 * qint64(sizeof(JCOEF));
    return bytes;
}

void OnError(j_common_ptr info) {
    auto* messages = reinterpret_cast<Messages*>(info->err);
    info->err->format_message(info, messages->Text);
    std::longjmp(messages->Jump, 1);
}

void OnMessage(j_common_ptr info, int level) {
    if (level >= 0)
        return; // trace messages
    auto* messages = reinterpret_cast<Messages*>(info->err);
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, text);
    if (!messages->Damaged && MeansMissingData(QString::fromLocal8Bit(text))) {
        messages->Damaged = true;
        std::memcpy(messages->Text, text, sizeof text);
    }
}

// A source that reads a QIODevice a block at a time.
struct DeviceSource {
    jpeg_source_mgr Manager{};
    QIODevice* Device = nullptr;
    JOCTET Block[ReadBlock];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr info) {
    auto* source = reinterpret_cast<DeviceSource*>(info->src);
    qint64 got = source->Device->read(reinterpret_cast<char*>(source->Block), ReadBlock);
    if (got <= 0) {
        // The file ends early: libjpeg's own answer, an end marker, and a warning.
        WARNMS(info, JWRN_JPEG_EOF);
        source->Block[0] = 0xFF;
        source->Block[1] = JPEG_EOI;
        got = 2;
    }
    source->Manager.next_input_byte = source->Block;
    source->Manager.bytes_in_buffer = static_cast<size_t>(got);
    return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
    jpeg_source_mgr* source = info->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        (void)FillInput(info);
    }
    if (count > 0) {
        source->next_input_byte += count;
        source->bytes_in_buffer -= static_cast<size_t>(count);
    }
}

// The APP1 segments that libjpeg kept, laid out as the start of a JPEG file again, for the
// orientation reader.
QByteArray SavedApp1Segments(j_decompress_ptr info) {
    QByteArray bytes("\xFF\xD8", 2);
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker != App1)
            continue;
        char head[4] = {'\xFF', '\xE1', 0, 0};
        qToBigEndian<quint16>(static_cast<quint16>(m->data_length + 2), head + 2);
        bytes.append(head, 4).append(reinterpret_cast<const char*>(m->data),
                                     static_cast<qsizetype>(m->data_length));
    }
    return bytes;
}

enum class Outcome { Decoded, Failed, TooLarge, TooComplex };

// The libjpeg part of a decode. Nothing in here has a destructor: an error leaves it through
// longjmp. Results go to picture and size.
Outcome RunDecoder(j_decompress_ptr info, Messages* messages, DeviceSource* source, QSize cover,
                   bool coverUpright, JpegPicture* picture, QSize* size) {
    if (setjmp(messages->Jump))
        return Outcome::Failed;
    jpeg_progress_mgr* const watch = info->progress; // creating the decoder clears it
    jpeg_create_decompress(info);
    info->progress = watch;
    // libjpeg refuses by itself to take more than this, whatever the header claims.
    info->mem->max_memory_to_use = MaxJpegWorkingBytes;
    info->src = &source->Manager;
    jpeg_save_markers(info, App1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    if (WholePictureCoefficientBytes(info) > MaxJpegWorkingBytes)
        return Outcome::TooComplex;
    picture->Orientation = ReadExifOrientation(SavedApp1Segments(info));
    if (coverUpright && OrientationSwapsSides(picture->Orientation))
        cover.transpose();
    const JpegScale scale = ChooseJpegScale(static_cast<int>(info->image_width),
                                            static_cast<int>(info->image_height), cover);
    info->scale_num = static_cast<unsigned>(scale.Num);
    info->scale_denom = static_cast<unsigned>(scale.Denom);
    picture->Cmyk = info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK;
    info->out_color_space = picture->Cmyk ? JCS_CMYK : RGB32Pixels;
    jpeg_calc_output_dimensions(info);
    *size = QSize(static_cast<int>(info->output_width), static_cast<int>(info->output_height));
    // The limit is on what is decoded: a huge picture still gives its small scaled decodes.
    if (qint64(size->width()) * size->height() > MaxPicturePixels)
        return Outcome::TooLarge;
    picture->Image = QImage(*size, QImage::Format_RGB32);
    if (picture->Image.isNull())
        return Outcome::TooLarge;
    jpeg_start_decompress(info);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = picture->Image.scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return Outcome::Decoded;
}

struct DecoderDeleter {
    void operator()(jpeg_decompress_struct* info) const {
        jpeg_destroy_decompress(info);
        delete info;
    }
};

} // namespace

JpegPicture DecodeJpegStream(const QString& path, QIODevice& device, QSize cover,
                             bool coverUpright) {
    auto messages = std::make_unique<Messages>();
    auto watch = std::make_unique<ScanWatch>();
    auto source = std::make_unique<DeviceSource>();
    // Destroying a decoder that was never created does nothing: the struct starts zeroed.
    std::unique_ptr<jpeg_decompress_struct, DecoderDeleter> info(new jpeg_decompress_struct{});
    info->err = jpeg_std_error(&messages->Manager);
    messages->Manager.error_exit = OnError;
    messages->Manager.emit_message = OnMessage;
    watch->Manager.progress_monitor = OnProgress;
    watch->Owner = messages.get();
    info->progress = &watch->Manager;
    source->Device = &device;
    source->Manager.init_source = InitSource;
    source->Manager.fill_input_buffer = FillInput;
    source->Manager.skip_input_data = SkipInput;
    source->Manager.resync_to_restart = jpeg_resync_to_restart;
    source->Manager.term_source = TermSource;

    const bool jpeg = device.peek(2) == QByteArray("\xFF\xD8", 2);
    JpegPicture picture;
    QSize size;
    switch (RunDecoder(info.get(), messages.get(), source.get(), cover, coverUpright, &picture,
                       &size)) {
    case Outcome::Failed:
        // Past libjpeg's memory limit it asks for a backing store it does not have.
        if (messages->TooComplex || messages->Manager.msg_code == JERR_NO_BACKING_STORE)
            FailTooComplex(path);
        if (messages->Manager.msg_code == JERR_OUT_OF_MEMORY)
            FailPicture(path, QStringLiteral("not enough memory to decode it"));
        FailJpeg(path, jpeg, QString::fromLocal8Bit(messages->Text));
    case Outcome::TooComplex:
        FailTooComplex(path);
    case Outcome::TooLarge:
        CheckPixelCount(path, size.width(), size.height());
        FailPicture(path, QStringLiteral("not enough memory for %1 x %2 pixels")
                              .arg(size.width())
                              .arg(size.height()));
    case Outcome::Decoded:
        break;
    }
    if (messages->Damaged)
        FailJpeg(path, true, QString::fromLocal8Bit(messages->Text));
    if (picture.Cmyk)
        picture.Image = CmykToRgb(std::move(picture.Image));
    return picture;
}

QImage DecodeJpeg(const QString& path, const QByteArray& bytes, QSize cover) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeJpegStream(path, buffer, cover, false).Image;
}

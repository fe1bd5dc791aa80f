/*
 * Turns JPEG bytes into a Picture and a Picture back into JPEG bytes with libjpeg, which leaves a
 * failing call by a long jump. Both directions have the same shape: the public function checks the
 * channel count, installs the error trap, calls a run function that holds the setjmp, then
 * destroys the libjpeg object whether or not the run succeeded. A run that fails returns false and
 * leaves its text in the trap's message for the caller. Pixels pass through a buffer of one packed
 * row between libjpeg and the picture.
 */
#include "platform/image_jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

namespace plat {

namespace {

// libjpeg reports errors through a callback that must not return: it jumps back to the
// setjmp of the run below. Warnings about corrupt data (a file cut short, a broken segment)
// are errors here too, so a damaged picture is refused instead of shown half grey.
struct ErrorTrap {
    // Must stay the first member: libjpeg knows only this part, and onError casts its address back
    // to the whole ErrorTrap.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr c) {
    auto* trap = reinterpret_cast<ErrorTrap*>(c->err);
    (*c->err->format_message)(c, trap->message);
    std::longjmp(trap->jump, 1);
}

// libjpeg passes -1 for a corrupt-data warning and 0 or more for trace messages, which are dropped
// here.
void onMessage(j_common_ptr c, int level) {
    if (level < 0) onError(c);
}

void setMessage(ErrorTrap& trap, const char* text) { std::snprintf(trap.message, sizeof trap.message, "%s", text); }

template <class Info>
void installTrap(ErrorTrap& trap, Info& info) {
    // The trap has to be in place before the create call, which can already report an error
    // through this pointer.
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = onError;
    trap.manager.emit_message = onMessage;
    trap.message[0] = '\0';
}

// Everything a run touches lives here, outside the function that calls setjmp, so nothing
// of it is indeterminate after the jump.
struct Decoder {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    Picture out;
};

bool runDecode(Decoder& d, std::string_view file, int channels, RowOrder order) {
    if (setjmp(d.trap.jump)) return false;
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(file.data()), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d.info, TRUE);
    // Checked from the header alone, before a picture of that size is allocated. No jump happens
    // here, so the message is set by hand.
    if (d.info.image_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
        d.info.image_height > static_cast<JDIMENSION>(kMaxPictureSide)) {
        setMessage(d.trap, "the JPEG picture is too large");
        return false;
    }
    // Grey files are expanded to three samples by libjpeg, so the copy loop below sees only RGB.
    d.info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&d.info);
    const int w = static_cast<int>(d.info.output_width), h = static_cast<int>(d.info.output_height);
    d.out = Picture(w, h, channels, order);
    JSAMPARRAY row = (*d.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&d.info), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(w) * 3, 1);
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        jpeg_read_scanlines(&d.info, row, 1);
        std::uint8_t* p = d.out.at(0, y);
        for (int x = 0; x < w; ++x, p += channels) {
            std::memcpy(p, row[0] + 3 * x, 3);
            if (channels == 4) p[3] = 255;
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

struct Encoder {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    // Null makes jpeg_mem_dest allocate the output itself with malloc, hence the free in
    // encodeJpeg.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

bool runEncode(Encoder& e, const Picture& picture, int quality) {
    if (setjmp(e.trap.jump)) return false;
    jpeg_create_compress(&e.info);
    jpeg_mem_dest(&e.info, &e.buffer, &e.size);
    const bool grey = picture.channels == 1;
    e.info.image_width = static_cast<JDIMENSION>(picture.width);
    e.info.image_height = static_cast<JDIMENSION>(picture.height);
    e.info.input_components = grey ? 1 : 3;
    e.info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space already set, and resets the quality, so jpeg_set_quality has to follow
    // it.
    jpeg_set_defaults(&e.info);
    jpeg_set_quality(&e.info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&e.info, TRUE);
    const int components = e.info.input_components;
    JSAMPARRAY row = (*e.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&e.info), JPOOL_IMAGE,
                                                 static_cast<JDIMENSION>(picture.width * components), 1);
    while (e.info.next_scanline < e.info.image_height) {
        const std::uint8_t* p = picture.at(0, static_cast<int>(e.info.next_scanline));
        // The source steps by the picture's channels and the target by components: with 4
        // channels, pixel 2 goes from bytes 8..10 to bytes 6..8 and its alpha is skipped.
        for (int x = 0; x < picture.width; ++x, p += picture.channels)
            std::memcpy(row[0] + components * x, p, static_cast<std::size_t>(components));
        jpeg_write_scanlines(&e.info, row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

} // namespace

std::optional<Picture> decodeJpeg(std::string_view file, int channels, RowOrder order, std::string& error) {
    if (channels != 3 && channels != 4) {
        error = "a JPEG picture is read into 3 or 4 channels";
        return std::nullopt;
    }
    Decoder d;
    installTrap(d.trap, d.info);
    const bool ok = runDecode(d, file, channels, order);
    // Also frees the row buffer, which came from libjpeg's image pool.
    jpeg_destroy_decompress(&d.info);
    if (!ok) {
        error = d.trap.message;
        return std::nullopt;
    }
    return std::move(d.out);
}

std::optional<std::string> encodeJpeg(const Picture& picture, int quality, std::string& error) {
    if (picture.channels != 1 && picture.channels != 3 && picture.channels != 4) {
        error = "a JPEG picture is written from 1, 3 or 4 channels";
        return std::nullopt;
    }
    Encoder e;
    installTrap(e.trap, e.info);
    const bool ok = runEncode(e, picture, quality);
    jpeg_destroy_compress(&e.info);
    std::optional<std::string> out;
    if (ok)
        out.emplace(reinterpret_cast<const char*>(e.buffer), e.size);
    else
        error = e.trap.message;
    std::free(e.buffer);
    return out;
}

} // namespace plat

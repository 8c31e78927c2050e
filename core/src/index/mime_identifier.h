// MIME types turned into the content type identifiers the index stores.
//
// The type classifier reads identifiers by substring ("disk-image", "image",
// "archive", "application" with "bundle", "composite-content",
// "source-code", ...), as it would the system identifiers of a desktop
// index. Most MIME types already read right (video/..., image/...,
// audio/..., text/..., application/pdf); the families that would not become
// one of our identifiers instead.
#pragma once

#include <string>
#include <string_view>

namespace tessarine::index {

// The identifier for a MIME type (parameters such as "; charset=" dropped,
// ASCII case folded):
//   zip archives                       public.zip-archive
//   other archives and compressors     public.archive
//   ISO, qcow, VMDK, VDI, VHD(X), raw  public.disk-image
//   deb, rpm, Flatpak, Snap, AppImage  public.application-bundle
//   office documents                   public.composite-content
//   source code                        public.source-code
//   anything else                      the MIME type itself
// No identifier contains "image" unless the file is a picture: any other
// type naming an image is public.disk-image when it is an image of a disk,
// a CD or a floppy, else public.data.
std::string identifier_for_mime(std::string_view mime);

}  // namespace tessarine::index

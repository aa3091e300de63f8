// The error box and the multimedia error texts.
#include <cstdio>
#include <string>

#include "platform/os.h"
#include "sound/gauge_sound.h"

namespace {

struct ErrorText {
  uint32_t code;
  const char* text;
};

// Searched from the top, so the first entry with a matching code wins. The codes ascend but have
// gaps: 22 to 32, for example, have no entry and end in kUnspecifiedError.
constexpr ErrorText kMmErrorTexts[] = {
    {1, "MMSYSERR_ERROR: unspecified error"},
    {2, "MMSYSERR_BADDEVICEID: device ID out of range"},
    {3, "MMSYSERR_NOTENABLED: driver failed enable"},
    {4, "MMSYSERR_ALLOCATED: device already allocated"},
    {5, "MMSYSERR_INVALHANDLE: device handle is invalid"},
    {6, "MMSYSERR_NODRIVER: no device driver present"},
    {7, "MMSYSERR_NOMEM: memory allocation error"},
    {8, "MMSYSERR_NOTSUPPORTED: function isn't supported"},
    {9, "MMSYSERR_BADERRNUM: error value out of range"},
    {10, "MMSYSERR_INVALFLAG: invalid flag passed"},
    {11, "MMSYSERR_INVALPARAM: invalid parameter passed"},
    {12, "MMSYSERR_HANDLEBUSY: handle being used simultaneously on another thread eg callback"},
    {13, "MMSYSERR_INVALIDALIAS: specified alias not found"},
    {14, "MMSYSERR_INVALIDALIAS: bad registry database"},
    {15, "MMSYSERR_KEYNOTFOUND: registry key not found"},
    {16, "MMSYSERR_READERROR: registry read error"},
    {17, "MMSYSERR_WRITEERROR: registry write error"},
    {18, "MMSYSERR_DELETEERROR: registry delete error"},
    {19, "MMSYSERR_VALNOTFOUND: registry value not found"},
    {20, "MMSYSERR_NODRIVERCB: driver does not call DriverCallback"},
    {21, "MMSYSERR_MOREDATA: more data to be returned"},
    {33, "WAVERR_STILLPLAYING: still something playing"},
    {34, "WAVERR_UNPREPARED: header not prepared"},
    {35, "WAVERR_SYNC: device is synchronous"},
    {64, "MIDIERR_UNPREPARED: header not prepared"},
    {65, "MIDIERR_STILLPLAYING: still something playing"},
    {66, "MIDIERR_NOMAP: no configured instruments"},
    {67, "MIDIERR_NOTREADY: hardware is still busy"},
    {68, "MIDIERR_NODEVICE: port no longer connected"},
    {69, "MIDIERR_INVALIDSETUP: invalid MIF"},
    {70, "MIDIERR_BADOPENMODE: operation unsupported w/ open mode"},
    {71, "MIDIERR_DONT_CONTINUE: thru device 'eating' a message"},
    {97, "TIMERR_NOCANDO: request not completed"},
    {129, "TIMERR_STRUCT: time struct size"},
    {165, "JOYERR_PARMS: bad parameters"},
    {166, "JOYERR_NOCANDO: request not completed"},
    {167, "JOYERR_UNPLUGGED: joystick is unplugged"},
    {257, "MMIOERR_FILENOTFOUND: file not found"},
    {258, "MMIOERR_OUTOFMEMORY: out of memory"},
    {259, "MMIOERR_CANNOTOPEN: cannot open"},
    {260, "MMIOERR_CANNOTCLOSE: cannot close"},
    {261, "MMIOERR_CANNOTREAD: cannot read"},
    {262, "MMIOERR_CANNOTWRITE: cannot write"},
    {263, "MMIOERR_CANNOTSEEK: cannot seek"},
    {264, "MMIOERR_CANNOTEXPAND: cannot expand file"},
    {265, "MMIOERR_CHUNKNOTFOUND: chunk not found"},
    {266, "MMIOERR_UNBUFFERED"},
    {267, "MMIOERR_PATHNOTFOUND: path incorrect"},
    {268, "MMIOERR_ACCESSDENIED: file was protected"},
    {269, "MMIOERR_SHARINGVIOLATION: file in use"},
    {270, "MMIOERR_NETWORKERROR: network not responding"},
    {271, "MMIOERR_TOOMANYOPENFILES: no more file handles"},
    {272, "MMIOERR_INVALIDFILE: default file error"},
    {1024, "MIXERR_INVALLINE"},
    {1025, "MIXERR_INVALCONTROL"},
    {1026, "MIXERR_INVALVALUE"},
};

constexpr const char* kUnspecifiedError = "MMSystem - Unspecified Error";
constexpr const char* kBoxTitle = "cGaugeSoundClass";
constexpr const char* kMultimediaModule = "winmm.dll";
// Selects bits 16 to 23 of a code. A plain code such as 5 gives 0 under this mask, while
// 0x80070005 gives 0x00070000 and so does not count as a plain multimedia code.
constexpr uint32_t kFacilityBits = 0x00FF0000;

}  // namespace

// Compares the code with each table entry in turn and hands back a pointer to a string literal, so
// the caller must not free it and need not check it for null. Code 4 gives the "device already
// allocated" text; code 22 is not listed and gives the unspecified text.
const char* cGaugeSoundClass::MmErrorText(uint32_t code) {
  for (const ErrorText& entry : kMmErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  return kUnspecifiedError;
}

// Tries up to three sources for the text and stops at the first that is not empty: the multimedia
// module, the system's own messages, then the built-in table. The location is printed as given, so
// each caller needs its own number for the box to tell which step failed. A null file name is
// shown as an empty one.
void cGaugeSoundClass::ShowSoundError(int32_t code, int32_t location, const char* fileName) {
  // The unsigned form keeps the bit pattern for the mask, the table lookup and the hexadecimal
  // output: -2147467259 becomes 0x80004005.
  const uint32_t fullCode = uint32_t(code);
  std::string text;
  // Plain multimedia codes have their texts in the multimedia module's table.
  if ((fullCode & kFacilityBits) == 0 && os::IsModuleLoaded(kMultimediaModule)) {
    // The module is asked only when it is already loaded; otherwise the text stays empty and the
    // next lookup takes over.
    text = os::SystemMessageText(fullCode, kMultimediaModule);
  }
  if (text.empty()) text = os::SystemMessageText(fullCode, nullptr);
  // The last resort cannot leave the text empty, because MmErrorText has a fallback string of its
  // own.
  if (text.empty()) text = MmErrorText(fullCode);
  char box[512];
  // snprintf ends the string within the 512 bytes and cuts what does not fit. The message comes
  // before the code, location and file name, so a very long message pushes those out first.
  std::snprintf(box, sizeof box, "Error Encountered\n%s\nFull Error Code 0x%x\nLocation %d\nFile %s",
                text.c_str(), fullCode, int(location), fileName != nullptr ? fileName : "");
  os::MessageBoxOk(box, kBoxTitle);
}

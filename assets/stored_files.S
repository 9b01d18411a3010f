// Places each asset file's bytes, and its length, in the read-only data of
// the image. The build lists these files as dependencies of this object.
#define CONCAT2(a, b) a##b
#define CONCAT(a, b) CONCAT2(a, b)
#define SYMBOL(name) CONCAT(__USER_LABEL_PREFIX__, name)

#ifdef _WIN32
    .section .rdata, "dr"
#else
    .section .rodata
#endif

#define STORE(name, file)                      \
    .balign 4;                                 \
    .globl SYMBOL(name##_data);                \
SYMBOL(name##_data):                           \
    .incbin file;                              \
name##_end:                                    \
    .balign 4;                                 \
    .globl SYMBOL(name##_length);              \
SYMBOL(name##_length):                         \
    .long name##_end - SYMBOL(name##_data)

STORE(quorvan_imgMain, "imgMain.bmp")
STORE(quorvan_Image1, "Image1.bmp")
STORE(quorvan_Image2, "Image2.bmp")
STORE(quorvan_Image3, "Image3.bmp")
STORE(quorvan_Image4, "Image4.bmp")
STORE(quorvan_Image5, "Image5.bmp")
STORE(quorvan_Image6, "Image6.bmp")
STORE(quorvan_Image7, "Image7.bmp")
STORE(quorvan_Image8, "Image8.bmp")
STORE(quorvan_icon, "QuorvanSCR.ico")

#if defined(__ELF__)
    .section .note.GNU-stack, "", @progbits
#endif

/* The custom-control interface between our control host and a control library such as FONT.
 *
 * Plain C layout so that both sides agree without sharing any code: the host (platform/
 * control_host.cpp) loads the library with dlopen and calls its exports; the library reaches the
 * host only through the service table it is handed in its init call.
 *
 * Handles are 32-bit numbers that the host gives out: an instance handle carries in its high
 * word the segment of the instance's memory area (string handles are allocated in that area);
 * string handles are host-owned and only ever freed by the host. The long parameter of a message
 * is pointer-sized, because a property request passes the address of its request record. */
#ifndef FUSEN_PLATFORM_CUSTOM_CONTROL_H
#define FUSEN_PLATFORM_CUSTOM_CONTROL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t CcInstance; /* a control instance; high word = segment of its memory area */
typedef uint32_t CcWindow;   /* the window that holds an instance */
typedef uint32_t CcString;   /* a host-owned text; 0 = none */
typedef uint16_t CcDc;       /* a device context; 0 = none */
typedef uintptr_t CcModule;  /* the library's module handle */

/* Messages. */
enum {
    CC_MSG_GET_PROPERTY = 0x1003, /* wp = property index, lp = CcPropertyRequest* */
    CC_MSG_SET_PROPERTY = 0x1005  /* wp = property index, lp = CcPropertyRequest* */
};

/* Results of the control procedure and of the host's property access: 0 = handled / success,
 * otherwise an error number. */
enum {
    CC_OK = 0,
    CC_ERR_INVALID_VALUE = 380,      /* a value or index the property does not take */
    CC_ERR_READ_ONLY = 383,          /* the property cannot be set while the program runs */
    CC_ERR_PROPERTY_NOT_FOUND = 422, /* no such property */
    CC_ERR_NO_INSTANCE = 426         /* the instance handle is not known to the host */
};

/* The request record of a property message. The index word sits at offset 8. */
typedef struct CcPropertyRequest {
    int32_t value;       /* 0: the value: integer, Boolean (-1/0) or a CcString */
    uint16_t type;       /* 4: CC_TYPE_* of the property */
    uint16_t indexCount; /* 6: number of indexes that follow (0 or 1) */
    int16_t index;       /* 8: first index */
    uint16_t reserved;   /* 10 */
} CcPropertyRequest;

/* Property types. */
enum {
    CC_TYPE_TEXT = 1,   /* value is a CcString */
    CC_TYPE_SHORT = 2,  /* 16-bit integer */
    CC_TYPE_LONG = 3,   /* 32-bit integer */
    CC_TYPE_BOOLEAN = 4 /* 16-bit, True = -1, False = 0 */
};

/* Property flags. */
enum {
    CC_PF_GET_DATA = 0x0001, /* the host reads the value from the instance data at dataOffset */
    CC_PF_SET_DATA = 0x0002, /* the host stores an assigned value in the instance data */
    CC_PF_GET_MSG = 0x0004,  /* a read is sent to the control as CC_MSG_GET_PROPERTY */
    CC_PF_SET_MSG = 0x0008,  /* an assignment is sent to the control as CC_MSG_SET_PROPERTY */
    CC_PF_SAVE = 0x0010,     /* saved with the window definition */
    CC_PF_READ_ONLY = 0x0020 /* cannot be assigned while the program runs */
};

/* Standard properties, kept by the host. */
enum { CC_STD_NONE = 0, CC_STD_NAME = 1, CC_STD_INDEX = 2, CC_STD_LEFT = 3, CC_STD_TOP = 4, CC_STD_TAG = 5 };

typedef struct CcPropertyInfo {
    const char* name;     /* e.g. "IsScreen" */
    uint16_t standard;    /* CC_STD_*; a standard property ignores the fields below */
    uint16_t type;        /* CC_TYPE_* */
    uint32_t flags;       /* CC_PF_* */
    uint16_t dataOffset;  /* byte offset in the instance data for CC_PF_GET_DATA / CC_PF_SET_DATA */
    uint16_t indexCount;  /* 1 for a property read with an index */
    int32_t defaultValue; /* the value of a new instance */
} CcPropertyInfo;

typedef struct CcEventInfo {
    const char* name;
} CcEventInfo;

typedef int32_t (*CcControlProc)(CcInstance instance, CcWindow window, uint16_t msg, uint16_t wp, intptr_t lp);

/* What a library registers: its class. */
typedef struct CcClassDescription {
    uint16_t version;          /* interface version the library declares, 0x0200 */
    uint16_t flags;            /* CC_CF_* */
    uint32_t classStyle;       /* window class style of the control's window */
    uint32_t windowStyle;      /* window style of the control's window */
    uint16_t instanceDataSize; /* bytes of instance data the host keeps per instance */
    uint16_t toolboxBitmap;    /* bitmap resource of the toolbox picture */
    uint16_t otherBitmaps[3];  /* further bitmap resources of the library (0 = unused) */
    const char* className;     /* e.g. "FONTControl" */
    const char* defaultName;   /* name of a new instance, e.g. "FONT" */
    CcControlProc controlProc; /* receives every message to an instance */
    uint16_t propertyCount;
    const CcPropertyInfo* properties; /* in the order of their indexes */
    uint16_t eventCount;
    const CcEventInfo* events;
} CcClassDescription;

enum {
    CC_CF_INVISIBLE_AT_RUN = 0x0080 /* shown only while a window is designed */
};

/* The host's services. Every service takes the host's context first; the library passes
 * CcHostServices.context unchanged. */
typedef struct CcHostServices {
    uint32_t size; /* sizeof(CcHostServices) of the host, for checking */
    void* context;

    /* Records the class; non-zero on success. */
    int32_t (*RegisterControl)(void* context, CcModule module, const CcClassDescription* cls);
    /* The instance data of an instance (its first 16-bit word is the first stored value);
     * NULL for an unknown instance. */
    void* (*InstanceData)(void* context, CcInstance instance);
    /* What the host does with a message the control leaves; its result is to be returned. */
    int32_t (*DefaultProcessing)(void* context, CcInstance instance, CcWindow window, uint16_t msg, uint16_t wp,
                                 intptr_t lp);
    /* A copy of a zero-terminated text in the memory area of segment; 0 on failure. */
    CcString (*NewHostString)(void* context, uint16_t segment, const char* text);
    /* Frees a text obtained from NewHostString. */
    void (*FreeHostString)(void* context, CcString text);

    /* The window system of the host: the device context of a window and its release. */
    CcDc (*GetWindowDC)(void* context, CcWindow window);
    int16_t (*ReleaseDC)(void* context, CcWindow window, CcDc dc);
} CcHostServices;

/* The exports of a control library, looked up by these names. */
typedef int16_t (*CcWepFn)(int16_t exitCode);
/* The two 16-bit values are the host's version and run-mode; a library may ignore them. */
typedef int32_t (*CcInitFn)(uint16_t hostVersion, uint16_t runMode, const CcHostServices* host);
typedef void (*CcTermFn)(void);

#define CC_EXPORT_WEP "WEP"
#define CC_EXPORT_INIT "VBINITCC"
#define CC_EXPORT_TERM "VBTERMCC"

#ifdef __cplusplus
} /* extern "C" */

static_assert(offsetof(CcPropertyRequest, value) == 0);
static_assert(offsetof(CcPropertyRequest, index) == 8);
static_assert(sizeof(CcPropertyRequest) == 12);
#endif

#endif

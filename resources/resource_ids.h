/* The ids of the executable's resources. Read by the resource script and by
   the build tools that write resource data, so kept to plain macros. */
#ifndef QUORVAN_RESOURCE_IDS_H
#define QUORVAN_RESOURCE_IDS_H

#define QUORVAN_ICON_IMAGE_ID 30001
#define QUORVAN_ICON_GROUP_ID 1
#define QUORVAN_VERSION_ID 1
/* LoadTypeLib on the image looks for this id when given "<exe>\2". */
#define QUORVAN_TYPELIB_ID 2
#define QUORVAN_INTERFACE_ID_ID 1

#endif

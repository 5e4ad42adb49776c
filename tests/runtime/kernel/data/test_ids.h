#define IDS_HELLO 17
#define IDB_SEVEN (5 + 2)

#pragma once
// What a test can ask of the libusb stand-in (fake_usb_library.cpp) when it is linked in.

extern "C" {
// Starts over with a new chip and unit, as VELX_USB_STANDIN describes them.
void velx_usb_standin_configure(const char* options);
// Every bus and kernel request since the last configure or clear, one line each.
const char* velx_usb_standin_log();
void velx_usb_standin_clear_log();
void velx_usb_standin_set_plugged(int plugged);
int velx_usb_standin_kernel_driver_attached();
int velx_usb_standin_rts();
int velx_usb_standin_open_contexts();
}

/*
 * Names the libburn and libisofs functions once, in two X-macro lists, so that a single list
 * yields both the struct's function-pointer members and their lookup by name in Resolve. Each
 * member takes the exact type of the library function it stands for, so a list entry the headers
 * do not declare fails to compile. Each member starts null until Resolve fills it.
 */
#pragma once

#include <cstdint>  // libisofs.h uses the fixed-width types without including them

#include <libburn/libburn.h>
#define LIBISOFS_WITHOUT_LIBBURN
#include <libisofs/libisofs.h>

namespace ostrel {

// libburn's and libisofs's entry points as this program uses them, looked
// up once when the libraries load (dlopen, so that the program runs where
// they are not installed).
// clang-format off
#define OSTREL_LIBBURN_ENTRIES(X)                                                        \
  X(burn_initialize) X(burn_finish) X(burn_version) X(burn_msgs_set_severities)          \
  X(burn_msgs_obtain) X(burn_drive_scan) X(burn_drive_info_free)                         \
  X(burn_drive_scan_and_grab) X(burn_drive_grab) X(burn_drive_release)                   \
  X(burn_disc_get_status) X(burn_disc_get_profile) X(burn_drive_get_speedlist)           \
  X(burn_drive_free_speedlist) X(burn_disc_available_space) X(burn_write_opts_new)       \
  X(burn_write_opts_free) X(burn_write_opts_set_simulate) X(burn_write_opts_set_perform_opc) \
  X(burn_write_opts_set_underrun_proof) X(burn_write_opts_auto_write_type)              \
  X(burn_disc_create) X(burn_disc_free) X(burn_session_create) X(burn_session_free)      \
  X(burn_disc_add_session) X(burn_track_create) X(burn_track_free)                       \
  X(burn_track_define_data) X(burn_track_set_source) X(burn_session_add_track)           \
  X(burn_drive_set_speed) X(burn_disc_write) X(burn_drive_get_status) X(burn_drive_cancel) \
  X(burn_drive_wrote_well) X(burn_source_free) X(burn_file_source_new)                   \
  X(burn_write_opts_set_stdio_fsync) X(burn_read_data) X(burn_drive_re_assess)

// Adding a name to either list is enough to declare and resolve it; a name the loaded library
// lacks makes Resolve answer false, and Load then unloads both libraries.
#define OSTREL_LIBISOFS_ENTRIES(X)                                                       \
  X(iso_init) X(iso_finish) X(iso_lib_version) X(iso_set_msgs_severities)                \
  X(iso_obtain_msgs) X(iso_set_abort_severity) X(iso_set_local_charset) X(iso_image_new) \
  X(iso_image_unref) X(iso_image_get_root) X(iso_image_set_application_id)               \
  X(iso_tree_set_follow_symlinks) X(iso_tree_add_new_dir) X(iso_tree_add_new_node)       \
  X(iso_write_opts_new) X(iso_write_opts_free) X(iso_write_opts_set_rockridge)           \
  X(iso_write_opts_set_joliet) X(iso_write_opts_set_relaxed_vol_atts)                    \
  X(iso_write_opts_set_iso_level) X(iso_write_opts_set_record_md5) X(iso_write_opts_set_aaip)                       \
  X(iso_image_create_burn_source) X(iso_error_to_msg) X(iso_read_opts_new)               \
  X(iso_read_opts_free) X(iso_image_import) X(iso_read_image_features_destroy)          \
  X(iso_tree_path_to_node) X(iso_node_get_type) X(iso_file_get_stream) X(iso_stream_open) \
  X(iso_stream_read) X(iso_stream_close) X(iso_stream_get_size) X(iso_data_source_unref)

// clang-format on

struct LibBurnApi {
// libburn's declarations are reached in namespace burn, libisofs's in the global namespace, hence
// the two forms.
#define OSTREL_DECLARE_BURN(name) decltype(&::burn::name) name = nullptr;
// Each member bears the function's own name, so the qualified ::name is what picks the library
// function and not the member.
#define OSTREL_DECLARE_ISOFS(name) decltype(&::name) name = nullptr;
  // Expands to one null-initialised pointer per entry; the #undefs that follow keep the helper
  // macros from reaching files that include this one.
  OSTREL_LIBBURN_ENTRIES(OSTREL_DECLARE_BURN)
  OSTREL_LIBISOFS_ENTRIES(OSTREL_DECLARE_ISOFS)
#undef OSTREL_DECLARE_BURN
#undef OSTREL_DECLARE_ISOFS

  // Looks every entry up; false when one is missing.
  bool Resolve(void* burnLibrary, void* isofsLibrary);
};

}  // namespace ostrel
